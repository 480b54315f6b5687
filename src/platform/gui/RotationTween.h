// RotationTween: turns its object between two local rotations given as Euler angles in degrees.
// The angles are interpolated as numbers, so 0 to 360 is one whole turn (not no turn at all).
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/gui/Tween.h"

namespace gui {

class RotationTween : public Tween {
 public:
  engine::Vec3 from() const { return from_; }
  void SetFrom(engine::Vec3 value) { from_ = value; }
  engine::Vec3 to() const { return to_; }
  void SetTo(engine::Vec3 value) { to_ = value; }
  void SetStartToCurrentValue() { from_ = value(); }
  void SetEndToCurrentValue() { to_ = value(); }

  // The object's local Euler angles (degrees).
  engine::Vec3 value() const;
  void SetValue(engine::Vec3 value);

  // Turns the object from its current Euler angles to `angles` over `duration` seconds,
  // with the object's first such tween (added when it has none); 0 seconds applies it at once.
  static RotationTween* Begin(engine::GameObject& object, float duration, engine::Vec3 angles);

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnSample(float factor, bool isFinished) override;

 private:
  engine::Vec3 from_ = engine::Vec3{};
  engine::Vec3 to_ = engine::Vec3{};
};

}  // namespace gui
