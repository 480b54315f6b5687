#include "platform/gui/RotationTween.h"

#include "platform/engine/FieldVisitor.h"

namespace gui {

engine::Vec3 RotationTween::value() const { return gameObject() ? gameObject()->localEulerAngles() : engine::Vec3{}; }

void RotationTween::SetValue(engine::Vec3 angles) {
  if (gameObject()) gameObject()->SetLocalEulerAngles(angles);
}

RotationTween* RotationTween::Begin(engine::GameObject& object, float duration, engine::Vec3 angles) {
  RotationTween& tween = Obtain<RotationTween>(object);
  tween.from_ = tween.value();
  tween.to_ = angles;
  tween.Restart(duration);
  return &tween;
}

void RotationTween::OnSample(float factor, bool) { SetValue(from_ + (to_ - from_) * factor); }

void RotationTween::VisitFields(engine::FieldVisitor& v) {
  Tween::VisitFields(v);
  v.Field("from", from_);
  v.Field("to", to_);
}

}  // namespace gui
