// PositionTween: moves its object between two local positions (UI units in its parent).
#pragma once

#include "platform/engine/Math.h"
#include "platform/gui/ValueTween.h"

namespace gui {

class PositionTween : public ValueTween<PositionTween, engine::Vec3> {
 public:
  PositionTween() : ValueTween(engine::Vec3{}) {}

  // The object's local position.
  engine::Vec3 value() const;
  void SetValue(engine::Vec3 value);
};

}  // namespace gui
