/*
 * Reads and writes the object's local position; without an object it reads zero and writes
 * nothing.
 */
#include "platform/gui/PositionTween.h"

namespace gui {

engine::Vec3 PositionTween::value() const { return gameObject() ? gameObject()->localPosition() : engine::Vec3{}; }

void PositionTween::SetValue(engine::Vec3 position) {
  if (gameObject()) gameObject()->SetLocalPosition(position);
}

}  // namespace gui
