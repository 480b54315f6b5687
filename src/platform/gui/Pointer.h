// Pointer: the one pointer (mouse or finger) of the UI and its routing. The frame driver feeds
// it positions in output pixels as they happen; each event goes to the front-most enabled
// collider under the pointer (by draw order, within its panels' clips), so a full-screen
// collider behind a window blocks everything below the window. Press and release make a
// click when both land on the same collider and the pointer did not drag away in between.
// Scripts and tests click objects through the same path. Main thread only; handlers run at once.
#pragma once

#include <optional>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

namespace gui {

class BoxCollider;

// Where a click on an object went.
struct ClickResult {
  engine::Vec2 pixel;                   // the point clicked, in output pixels
  engine::Handle<BoxCollider> reached;  // the collider that took the click; empty when nothing was there
  bool hitTarget = false;               // it was the object's own collider
};

class Pointer {
 public:
  // Drags longer than this (UI units) between press and release are not clicks.
  static constexpr float kClickDragLimit = 24;

  // --- input from the frame driver (output pixels)
  static void Move(engine::Vec2 pixel);
  static void Press(engine::Vec2 pixel);
  static void Release(engine::Vec2 pixel);
  static void Click(engine::Vec2 pixel);
  // The mouse wheel turned by `notches` (positive: away from the player) with the pointer at
  // the pixel: it goes to the collider there.
  static void Scroll(engine::Vec2 pixel, float notches);

  // --- clicking objects, as a script does
  // The centre of the object's collider in output pixels; empty without an enabled collider
  // on an active object under a root.
  static std::optional<engine::Vec2> CenterOf(const engine::GameObject& object);
  // A press and release at the centre of the object's collider, through the routing above.
  // Without a collider to aim at, nothing is clicked and `reached` is empty.
  static ClickResult ClickObject(const engine::GameObject& object);
  // A click handed straight to the object's own collider, wherever the pointer is, as a key
  // that stands for a button does (Esc for a close button); false when the object is not
  // active or its collider is missing or off.
  static bool Activate(const engine::GameObject& object);

  // --- queries
  // The collider a click at this pixel would reach; null when none.
  static BoxCollider* HitTest(engine::Vec2 pixel);
  static BoxCollider* Hovered();
  static BoxCollider* Pressed();
  // Forgets the hovered and pressed colliders without telling them (a new scene, a new test).
  static void Reset();

 private:
  struct State {
    engine::Handle<BoxCollider> hovered;
    engine::Handle<BoxCollider> pressed;
    engine::Vec2 last{};
    float dragged = 0;  // UI units since the press
  };
  static State& state();
  static void SetHovered(BoxCollider* collider);
};

}  // namespace gui
