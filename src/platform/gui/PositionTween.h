// PositionTween: moves its object between two local positions (UI units in its parent).
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/gui/Tween.h"

namespace gui {

class PositionTween : public Tween {
 public:
  engine::Vec3 from() const { return from_; }
  void SetFrom(engine::Vec3 value) { from_ = value; }
  engine::Vec3 to() const { return to_; }
  void SetTo(engine::Vec3 value) { to_ = value; }
  void SetStartToCurrentValue() { from_ = value(); }
  void SetEndToCurrentValue() { to_ = value(); }

  // The object's local position.
  engine::Vec3 value() const;
  void SetValue(engine::Vec3 value);

  // Moves the object from its current local position to `position` over `duration` seconds,
  // with the object's first such tween (added when it has none); 0 seconds applies it at once.
  static PositionTween* Begin(engine::GameObject& object, float duration, engine::Vec3 position);

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnSample(float factor, bool isFinished) override;

 private:
  engine::Vec3 from_ = engine::Vec3{};
  engine::Vec3 to_ = engine::Vec3{};
};

}  // namespace gui
