/*
 * Passes pointer events on to the handlers held in the slots, giving each the listener's own
 * object; an event whose slot is empty is ignored.
 */
#include "platform/gui/ClickListener.h"

namespace gui {

ClickListener& ClickListener::Get(engine::GameObject& object) {
  // Reusing the listener keeps handlers already set in its other slots.
  if (ClickListener* listener = object.GetComponent<ClickListener>()) return *listener;
  return *object.AddComponent<ClickListener>();
}

// Copies first: a handler may replace itself while it runs.
void ClickListener::OnPointerClick() {
  if (ClickHandler handler = onClick_) handler(*gameObject());
}

void ClickListener::OnPointerPress(bool isPressed) {
  if (StateHandler handler = onPress_) handler(*gameObject(), isPressed);
}

void ClickListener::OnPointerHover(bool isOver) {
  if (StateHandler handler = onHover_) handler(*gameObject(), isOver);
}

}  // namespace gui
