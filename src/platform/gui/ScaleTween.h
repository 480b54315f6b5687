// ScaleTween: animates its object's local scale (a window popping open, a button's press).
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/gui/Tween.h"

namespace gui {

class ScaleTween : public Tween {
 public:
  engine::Vec3 from() const { return from_; }
  void SetFrom(engine::Vec3 value) { from_ = value; }
  engine::Vec3 to() const { return to_; }
  void SetTo(engine::Vec3 value) { to_ = value; }
  void SetStartToCurrentValue() { from_ = value(); }
  void SetEndToCurrentValue() { to_ = value(); }

  // The object's local scale.
  engine::Vec3 value() const;
  void SetValue(engine::Vec3 value);

  // Scales the object from its current local scale to `scale` over `duration` seconds,
  // with the object's first such tween (added when it has none); 0 seconds applies it at once.
  static ScaleTween* Begin(engine::GameObject& object, float duration, engine::Vec3 scale);

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnSample(float factor, bool isFinished) override;

 private:
  engine::Vec3 from_ = engine::Vec3::One();
  engine::Vec3 to_ = engine::Vec3::One();
};

}  // namespace gui
