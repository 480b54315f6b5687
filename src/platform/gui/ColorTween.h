// ColorTween: animates the colour of its object's widget, alpha included (a bar that pulses
// between two colours).
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/gui/Tween.h"

namespace gui {

class ColorTween : public Tween {
 public:
  engine::Color from() const { return from_; }
  void SetFrom(engine::Color value) { from_ = value; }
  engine::Color to() const { return to_; }
  void SetTo(engine::Color value) { to_ = value; }
  void SetStartToCurrentValue() { from_ = value(); }
  void SetEndToCurrentValue() { to_ = value(); }

  // The colour of the object's widget; white when it has none.
  engine::Color value() const;
  void SetValue(engine::Color value);

  // Tints the object's widget from its current colour to `color` over `duration` seconds,
  // with the object's first such tween (added when it has none); 0 seconds applies it at once.
  static ColorTween* Begin(engine::GameObject& object, float duration, engine::Color color);

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnSample(float factor, bool isFinished) override;

 private:
  engine::Color from_ = engine::Color{};
  engine::Color to_ = engine::Color{};
};

}  // namespace gui
