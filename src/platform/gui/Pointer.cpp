/*
 * Turns pointer positions into hover, press, drag, scroll and click calls on the handlers of a
 * collider's object. One static state is shared by the entry points: the hovered and pressed
 * colliders, the last position and the distance dragged. Move sends drags to the pressed collider
 * while there is one and otherwise updates the hover. Press starts a press; Release first runs a
 * Move, then ends the press and decides whether it was a click.
 */
#include "platform/gui/Pointer.h"

#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/DrawList.h"
#include "platform/gui/PointerHandler.h"
#include "platform/gui/Root.h"

namespace gui {

namespace {

// Every handler on the collider's object that is active and enabled when the event comes hears
// it, even when an earlier one closes the window (the objects live until the end of the frame).
template <class Call>
void Notify(BoxCollider* collider, Call call) {
  if (!collider || !collider->gameObject()) return;
  // Handles, in case a handler loads a scene, which destroys at once.
  std::vector<std::pair<engine::Handle<engine::Component>, PointerHandler*>> handlers;
  // The handlers are collected before the first call, so one that adds or removes components
  // cannot upset this loop.
  for (engine::Component* component : collider->gameObject()->Components())
    if (auto* handler = dynamic_cast<PointerHandler*>(component); handler && component->isActiveAndEnabled())
      handlers.emplace_back(component, handler);
  for (auto& [alive, handler] : handlers)
    if (alive) call(*handler);
}

// Falls back from the collider's own root to the first active root, then to 1, which passes drags
// on in pixels. At 2 pixels per unit the result is 0.5.
float UnitsPerPixel(const BoxCollider* near) {
  const Root* root = near && near->gameObject() ? Root::Of(*near->gameObject()) : nullptr;
  if (!root) {
    std::vector<Root*> roots = Root::ActiveRoots();
    root = roots.empty() ? nullptr : roots.front();
  }
  return root ? 1 / root->viewport().PixelsPerUnit() : 1;
}

}  // namespace

Pointer::State& Pointer::state() {
  static State s;
  return s;
}

BoxCollider* Pointer::HitTest(engine::Vec2 pixel) {
  DrawList list;
  list.Build(true);
  return list.HitTest(pixel);
}

void Pointer::SetHovered(BoxCollider* collider) {
  State& s = state();
  // Both handles are taken before any call, because the leave handler may destroy the collider
  // being entered.
  engine::Handle<BoxCollider> old = s.hovered, now = collider;
  if (old == collider) return;
  s.hovered = collider;
  Notify(old.Get(), [](PointerHandler& h) { h.OnPointerHover(false); });
  Notify(now.Get(), [](PointerHandler& h) { h.OnPointerHover(true); });
}

void Pointer::Move(engine::Vec2 pixel) {
  State& s = state();
  engine::Vec2 delta = pixel - s.last;
  s.last = pixel;
  if (BoxCollider* pressed = s.pressed.Get()) {
    // While pressed, the pressed collider keeps the pointer (it may be dragging a list).
    float scale = UnitsPerPixel(pressed);
    // Pixels count downward and units upward: at 0.5 units per pixel, a move of (10, 4) pixels
    // becomes (5, -2) units.
    engine::Vec2 units{delta.x * scale, -delta.y * scale};
    // This sums the path, not the displacement: 15 units out and 15 back make 30, over the limit
    // of 24, so no click follows.
    s.dragged += std::hypot(units.x, units.y);
    if (units.x != 0 || units.y != 0) Notify(pressed, [&](PointerHandler& h) { h.OnPointerDrag(units); });
    return;
  }
  SetHovered(HitTest(pixel));
}

void Pointer::Press(engine::Vec2 pixel) {
  State& s = state();
  s.pressed.Reset();
  s.last = pixel;
  engine::Handle<BoxCollider> hit = HitTest(pixel);
  SetHovered(hit.Get());
  // Recorded after the hover handlers but before the press handlers, which can therefore already
  // ask Pressed().
  s.pressed = hit;
  s.dragged = 0;
  Notify(hit.Get(), [](PointerHandler& h) { h.OnPointerPress(true); });
}

void Pointer::Release(engine::Vec2 pixel) {
  Move(pixel);
  State& s = state();
  engine::Handle<BoxCollider> pressed = s.pressed;
  s.pressed.Reset();
  // Decided before the release handlers run, since they may change what lies under the pointer.
  // Without the test of `pressed`, a release over nothing after a press on nothing would compare
  // null with null and match.
  bool click = pressed && HitTest(pixel) == pressed.Get() && s.dragged <= kClickDragLimit;
  Notify(pressed.Get(), [](PointerHandler& h) { h.OnPointerPress(false); });
  if (click) Notify(pressed.Get(), [](PointerHandler& h) { h.OnPointerClick(); });
  SetHovered(HitTest(pixel));
}

void Pointer::Click(engine::Vec2 pixel) {
  Press(pixel);
  Release(pixel);
}

std::optional<engine::Vec2> Pointer::CenterOf(const engine::GameObject& object) {
  const BoxCollider* collider = object.GetComponent<BoxCollider>();
  if (!collider || !collider->enabled() || !object.activeInHierarchy()) return std::nullopt;
  const Root* root = Root::Of(object);
  if (!root || !root->isActiveAndEnabled()) return std::nullopt;
  Affine2D toRoot = &object == root->gameObject() ? Affine2D{} : Affine2D::Between(object, root->gameObject());
  return root->viewport().UnitsToPixels().Apply(toRoot.Apply(collider->localBox().Center()));
}

ClickResult Pointer::ClickObject(const engine::GameObject& object) {
  std::optional<engine::Vec2> center = CenterOf(object);
  if (!center) return {};
  // The target is looked up before the click, because the click's handlers may close or cover it.
  ClickResult result{*center, HitTest(*center), false};
  result.hitTarget = result.reached && result.reached->gameObject() == &object;
  Click(*center);
  return result;
}

void Pointer::Scroll(engine::Vec2 pixel, float notches) {
  Notify(HitTest(pixel), [notches](PointerHandler& h) { h.OnPointerScroll(notches); });
}

bool Pointer::Activate(const engine::GameObject& object) {
  auto* collider = object.GetComponent<BoxCollider>();
  if (!collider || !collider->isActiveAndEnabled()) return false;
  // Sends the click alone: no hover or press calls, no hit test, and the shared state stays as it
  // was.
  Notify(collider, [](PointerHandler& h) { h.OnPointerClick(); });
  return true;
}

BoxCollider* Pointer::Hovered() { return state().hovered.Get(); }

BoxCollider* Pointer::Pressed() { return state().pressed.Get(); }

void Pointer::Reset() { state() = State{}; }

}  // namespace gui
