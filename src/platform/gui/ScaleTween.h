// ScaleTween: animates its object's local scale (a window popping open, a button's press).
#pragma once

#include "platform/engine/Math.h"
#include "platform/gui/ValueTween.h"

namespace gui {

class ScaleTween : public ValueTween<ScaleTween, engine::Vec3> {
 public:
  ScaleTween() : ValueTween(engine::Vec3::One()) {}

  // The object's local scale.
  engine::Vec3 value() const;
  void SetValue(engine::Vec3 value);
};

}  // namespace gui
