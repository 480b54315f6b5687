/*
 * Reads and writes the object's local scale; without an object it reads one and writes nothing.
 */
#include "platform/gui/ScaleTween.h"

namespace gui {

engine::Vec3 ScaleTween::value() const { return gameObject() ? gameObject()->localScale() : engine::Vec3::One(); }

void ScaleTween::SetValue(engine::Vec3 scale) {
  if (gameObject()) gameObject()->SetLocalScale(scale);
}

}  // namespace gui
