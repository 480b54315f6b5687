// IntNumberAnim: a label that rolls a whole number to a new value in six or so equal steps,
// one every 0.1 s of game time; changes smaller than six show at once. Put it on the object
// of the label.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace gui {
class Label;
}

class IntNumberAnim : public engine::Component {
 public:
  static constexpr float UPDATE_INTERVAL = 0.1f;
  static constexpr int CHANGE_VALUE_MIN = 6;

  void Init(int numberLast);
  void StartAnim(int numberNow);
  // Shows and keeps the target value; the roll ends.
  void StopAnim();

  bool IsEnable() const { return isEnable; }
  int NumberLast() const { return numberLast; }
  int NumberNow() const { return numberNow; }
  int OnceChangeValue() const { return onceChangeValue; }

 protected:
  void Update() override;

 private:
  void Show(int value);

  bool isEnable = false;
  engine::Handle<gui::Label> numberLabel;
  int numberLast = 0;
  int numberNow = 0;
  int onceChangeValue = 0;
  float tempTime = 0;
  bool isPlus = true;
  bool labelLooked = false;
};
