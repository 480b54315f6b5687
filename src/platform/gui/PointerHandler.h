// PointerHandler: what a component implements to hear the pointer events that reach the
// collider on its object. Events go to every active and enabled handler on that object, in
// component order. Handlers may close windows or destroy objects: destruction waits for the
// end of the frame, so delivery goes on safely.
#pragma once

#include "platform/engine/Math.h"

namespace gui {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  // The pointer entered (true) or left (false) the collider.
  virtual void OnPointerHover(bool /*isOver*/) {}
  // Pressed on the collider (true), and released again, wherever the pointer is (false).
  virtual void OnPointerPress(bool /*isPressed*/) {}
  // Pressed and released on the collider without dragging away.
  virtual void OnPointerClick() {}
  // The pressed pointer moved, by this many UI units (y up).
  virtual void OnPointerDrag(engine::Vec2 /*delta*/) {}
  // The mouse wheel turned over the collider, by this many notches (positive: away from the
  // player, which scrolls up).
  virtual void OnPointerScroll(float /*notches*/) {}
};

}  // namespace gui
