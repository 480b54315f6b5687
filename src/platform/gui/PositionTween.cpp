#include "platform/gui/PositionTween.h"

#include "platform/engine/FieldVisitor.h"

namespace gui {

engine::Vec3 PositionTween::value() const { return gameObject() ? gameObject()->localPosition() : engine::Vec3{}; }

void PositionTween::SetValue(engine::Vec3 position) {
  if (gameObject()) gameObject()->SetLocalPosition(position);
}

PositionTween* PositionTween::Begin(engine::GameObject& object, float duration, engine::Vec3 position) {
  PositionTween& tween = Obtain<PositionTween>(object);
  tween.from_ = tween.value();
  tween.to_ = position;
  tween.Restart(duration);
  return &tween;
}

void PositionTween::OnSample(float factor, bool) { SetValue(from_ + (to_ - from_) * factor); }

void PositionTween::VisitFields(engine::FieldVisitor& v) {
  Tween::VisitFields(v);
  v.Field("from", from_);
  v.Field("to", to_);
}

}  // namespace gui
