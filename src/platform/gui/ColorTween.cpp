/*
 * Connects the tween to the colour of the Widget on the same object, looked up on each read or
 * write; without one, writes do nothing.
 */
#include "platform/gui/ColorTween.h"

#include <algorithm>

#include "platform/gui/Widget.h"

namespace gui {

engine::Color ColorTween::value() const {
  const Widget* widget = gameObject() ? gameObject()->GetComponent<Widget>() : nullptr;
  return widget ? widget->color() : engine::Color{};
}

void ColorTween::SetValue(engine::Color color) {
  if (Widget* widget = gameObject() ? gameObject()->GetComponent<Widget>() : nullptr) widget->SetColor(color);
}

// Channels are clamped one by one: going from 0.2 to 1 at t = 1.25 ends at 1.
engine::Color ColorTween::Mix(engine::Color a, engine::Color b, float t) {
  auto channel = [t](float from, float to) { return std::clamp(Lerp(from, to, t), 0.0f, 1.0f); };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

}  // namespace gui
