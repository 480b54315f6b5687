// NumberAnim: a label that rolls a big number from its old value to a new one in steps every
// 0.1 s of game time over a given time, then shows the new value exactly. Values print as the
// game prints big numbers ("1.50K"), or, with a suffix, as a whole plain number followed by it.
// Put it on the object of the label.
#pragma once

#include <string>

#include "core/BigNumber.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace gui {
class Label;
}

class NumberAnim : public engine::Component {
 public:
  // In doubles, like the values: a float 0.1 would leave whole numbers a hair off and print them
  // with decimals.
  static constexpr double UPDATE_INTERVAL = 0.1;
  // Steps below this (per whole roll) are too coarse to roll smoothly: the roll is shortened.
  static constexpr double NUMBER_MIN = 5;

  // Shows numberLast and makes the label ready to roll; until then StartAnim does nothing.
  void Init(const BigNumber& numberLast, const std::string& utils = "");
  // Rolls to numberNow over `time` seconds (a decrease stops a hair short, then lands exactly).
  void StartAnim(const BigNumber& numberNow, double time);
  // Ends the roll on the target value.
  void StopAnim();

  bool IsEnable() const { return isEnable; }
  bool IsInited() const { return isInited; }
  bool IsPlus() const { return isPlus; }
  const BigNumber& NumberLast() const { return numberLast; }
  const BigNumber& NumberNow() const { return numberNow; }
  const BigNumber& NumberAdd() const { return numberAdd; }
  double Time() const { return time; }

  // How a value is printed, with or without a suffix.
  static std::string Format(const BigNumber& value, const std::string& utils);

 protected:
  void Update() override;

 private:
  void Show(const BigNumber& value);

  engine::Handle<gui::Label> numberLabel;
  bool isEnable = false;
  double time = 0;
  BigNumber numberLast;
  BigNumber numberNow;
  BigNumber numberAdd;
  BigNumber numberMin;
  double curTime = 0;
  bool isInited = false;
  bool isPlus = true;
  std::string utils;
  bool labelLooked = false;
};
