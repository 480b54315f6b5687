// AlphaTween: fades its object: the alpha of the object's widget, or of its panel when the object
// has no widget (a whole window fades through its panel). Values are kept within 0..1.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/gui/Tween.h"

namespace gui {

class AlphaTween : public Tween {
 public:
  float from() const { return from_; }
  void SetFrom(float value) { from_ = value; }
  float to() const { return to_; }
  void SetTo(float value) { to_ = value; }
  void SetStartToCurrentValue() { from_ = value(); }
  void SetEndToCurrentValue() { to_ = value(); }

  // The alpha it animates; 1 when the object has neither a widget nor a panel.
  float value() const;
  void SetValue(float value);

  // Fades the object from its current alpha to `alpha` over `duration` seconds,
  // with the object's first such tween (added when it has none); 0 seconds applies it at once.
  static AlphaTween* Begin(engine::GameObject& object, float duration, float alpha);

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnSample(float factor, bool isFinished) override;

 private:
  float from_ = 1;
  float to_ = 1;
};

}  // namespace gui
