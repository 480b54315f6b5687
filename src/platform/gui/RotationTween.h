// RotationTween: turns its object between two local rotations given as Euler angles in degrees.
// The angles are interpolated as numbers, so 0 to 360 is one whole turn (not no turn at all).
#pragma once

#include "platform/engine/Math.h"
#include "platform/gui/ValueTween.h"

namespace gui {

class RotationTween : public ValueTween<RotationTween, engine::Vec3> {
 public:
  RotationTween() : ValueTween(engine::Vec3{}) {}

  // The object's local Euler angles (degrees).
  engine::Vec3 value() const;
  void SetValue(engine::Vec3 value);
};

}  // namespace gui
