/*
 * Reads and writes the object's local Euler angles; without an object it reads zero and writes
 * nothing.
 */
#include "platform/gui/RotationTween.h"

namespace gui {

engine::Vec3 RotationTween::value() const { return gameObject() ? gameObject()->localEulerAngles() : engine::Vec3{}; }

void RotationTween::SetValue(engine::Vec3 angles) {
  if (gameObject()) gameObject()->SetLocalEulerAngles(angles);
}

}  // namespace gui
