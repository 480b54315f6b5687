// ColorTween: animates the colour of its object's widget, alpha included (a bar that pulses
// between two colours).
#pragma once

#include "platform/engine/Math.h"
#include "platform/gui/ValueTween.h"

namespace gui {

class ColorTween : public ValueTween<ColorTween, engine::Color> {
 public:
  ColorTween() : ValueTween(engine::Color{}) {}

  // The colour of the object's widget; white when it has none.
  engine::Color value() const;
  void SetValue(engine::Color value);
  // Overshooting shapes must not leave the colour range.
  static engine::Color Mix(engine::Color a, engine::Color b, float t);
};

}  // namespace gui
