#include "platform/gui/ScaleTween.h"

#include "platform/engine/FieldVisitor.h"

namespace gui {

engine::Vec3 ScaleTween::value() const { return gameObject() ? gameObject()->localScale() : engine::Vec3::One(); }

void ScaleTween::SetValue(engine::Vec3 scale) {
  if (gameObject()) gameObject()->SetLocalScale(scale);
}

ScaleTween* ScaleTween::Begin(engine::GameObject& object, float duration, engine::Vec3 scale) {
  ScaleTween& tween = Obtain<ScaleTween>(object);
  tween.from_ = tween.value();
  tween.to_ = scale;
  tween.Restart(duration);
  return &tween;
}

void ScaleTween::OnSample(float factor, bool) { SetValue(from_ + (to_ - from_) * factor); }

void ScaleTween::VisitFields(engine::FieldVisitor& v) {
  Tween::VisitFields(v);
  v.Field("from", from_);
  v.Field("to", to_);
}

}  // namespace gui
