#include "platform/gui/ColorTween.h"

#include <algorithm>

#include "platform/engine/FieldVisitor.h"
#include "platform/gui/Widget.h"

namespace gui {

engine::Color ColorTween::value() const {
  const Widget* widget = gameObject() ? gameObject()->GetComponent<Widget>() : nullptr;
  return widget ? widget->color() : engine::Color{};
}

void ColorTween::SetValue(engine::Color color) {
  if (Widget* widget = gameObject() ? gameObject()->GetComponent<Widget>() : nullptr) widget->SetColor(color);
}

ColorTween* ColorTween::Begin(engine::GameObject& object, float duration, engine::Color color) {
  ColorTween& tween = Obtain<ColorTween>(object);
  tween.from_ = tween.value();
  tween.to_ = color;
  tween.Restart(duration);
  return &tween;
}

void ColorTween::OnSample(float factor, bool) {
  // Overshooting shapes must not leave the colour range.
  auto channel = [factor](float from, float to) { return std::clamp(Lerp(from, to, factor), 0.0f, 1.0f); };
  SetValue({channel(from_.r, to_.r), channel(from_.g, to_.g), channel(from_.b, to_.b), channel(from_.a, to_.a)});
}

void ColorTween::VisitFields(engine::FieldVisitor& v) {
  Tween::VisitFields(v);
  v.Field("from", from_);
  v.Field("to", to_);
}

}  // namespace gui
