/*
 * Scrolls content by moving its object and shifting the panel's clip offset the opposite way, so
 * the visible window stays put while the content slides through it. Press, Drag and Scroll take
 * the input, and each move ends in MoveRelative. Update measures the speed during a press and
 * afterwards runs either the spring or the glide, whose state between frames is springLeft_ and
 * velocity_. Edge corrections are computed in the object's local units and converted to its
 * parent's before they are applied.
 */
#include "platform/gui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Root.h"
#include "platform/gui/WidgetBounds.h"

namespace gui {

namespace {

// How quickly the measured drag speed follows the pointer: about the last 50 ms count.
constexpr float kVelocityTimeConstant = 0.05f;
// Slower glides than this (units per second) stop; spring gaps shorter than this close.
constexpr float kRestSpeed = 1;
constexpr float kRestGap = 0.5f;

float Length(engine::Vec2 v) { return std::hypot(v.x, v.y); }

// How far content [bMin, bMax] must shift so that it covers the clip [cMin, cMax], or, when
// it is shorter, so that its start edge (the top for y, the left for x) meets the clip's.
float ConstrainAxis(float bMin, float bMax, float cMin, float cMax, bool startIsMax) {
  // Content [0, 300] in a clip [100, 600] is the shorter one: it shifts by 600 - 300 = 300 when
  // the start is the maximum, otherwise by 100.
  if (bMax - bMin <= cMax - cMin) return startIsMax ? cMax - bMax : cMin - bMin;
  // Longer content can leave a gap at one end only. In a clip [0, 500], content [50, 900] shifts
  // by -50 and content [-600, 400] by 100.
  if (bMin > cMin) return cMin - bMin;
  if (bMax < cMax) return cMax - bMax;
  return 0;
}

}  // namespace

Panel* ScrollView::panel() const { return gameObject() ? gameObject()->GetComponent<Panel>() : nullptr; }

std::optional<Rect> ScrollView::contentBounds() const {
  if (!gameObject()) return std::nullopt;
  return WidgetBounds::Calculate(*gameObject(), *gameObject(), false);
}

bool ScrollView::shouldMove() const {
  std::optional<Rect> bounds = contentBounds();
  const Panel* clipPanel = panel();
  if (!bounds || !clipPanel) return false;
  Rect clip = clipPanel->finalClipRegion();
  // The small margin keeps rounding from making content that just fits count as too large.
  bool x = movement_ != ScrollMovement::Vertical && bounds->Width() > clip.Width() + 0.01f;
  bool y = movement_ != ScrollMovement::Horizontal && bounds->Height() > clip.Height() + 0.01f;
  return x || y;
}

// Without bounds or a panel the offset is zero, which RestrictWithinBounds takes as nothing to
// correct.
engine::Vec2 ScrollView::ConstrainOffset() const {
  std::optional<Rect> b = contentBounds();
  const Panel* clipPanel = panel();
  if (!b || !clipPanel) return {};
  Rect c = clipPanel->finalClipRegion();
  engine::Vec2 offset;
  if (movement_ != ScrollMovement::Vertical) offset.x = ConstrainAxis(b->xMin, b->xMax, c.xMin, c.xMax, false);
  if (movement_ != ScrollMovement::Horizontal) offset.y = ConstrainAxis(b->yMin, b->yMax, c.yMin, c.yMax, true);
  return offset;
}

engine::Vec2 ScrollView::LocalToParent(engine::Vec2 local) const {
  engine::Vec3 s = gameObject()->localScale();
  return {local.x * s.x, local.y * s.y};
}

engine::Vec2 ScrollView::Lock(engine::Vec2 delta) const {
  if (movement_ == ScrollMovement::Horizontal) delta.y = 0;
  if (movement_ == ScrollMovement::Vertical) delta.x = 0;
  return delta;
}

void ScrollView::MoveRelative(engine::Vec2 delta) {
  engine::GameObject* object = gameObject();
  Panel* clipPanel = panel();
  if (!object || (delta.x == 0 && delta.y == 0)) return;
  engine::Vec3 p = object->localPosition(), s = object->localScale();
  object->SetLocalPosition({p.x + delta.x, p.y + delta.y, p.z});
  if (!clipPanel) return;
  // The delta is in the parent's units but the clip offset is in the object's own: at a scale of
  // 0.5, a move of 50 takes 100 off the offset. A zero scale gives 0 instead of a division by
  // zero.
  engine::Vec2 local{s.x != 0 ? delta.x / s.x : 0, s.y != 0 ? delta.y / s.y : 0};
  clipPanel->SetClipOffset(clipPanel->clipOffset() - local);
}

bool ScrollView::RestrictWithinBounds(bool instant) {
  if (!gameObject()) return false;
  engine::Vec2 offset = LocalToParent(ConstrainOffset());
  // Returning here leaves velocity_ alone, so a glide goes on for as long as the content needs no
  // correction.
  if (Length(offset) < 0.01f) return false;
  velocity_ = {};
  if (instant) {
    springLeft_.reset();
    MoveRelative(offset);
  } else {
    // Nothing moves yet; Update hands this distance to Spring over the following frames.
    springLeft_ = offset;
  }
  return true;
}

void ScrollView::ResetPosition() {
  std::optional<Rect> b = contentBounds();
  const Panel* clipPanel = panel();
  if (!b || !clipPanel) return;
  Rect c = clipPanel->finalClipRegion();
  // Unlike ConstrainOffset, this lines up the start edge even when the content already covers the
  // clip.
  engine::Vec2 offset{movement_ != ScrollMovement::Vertical ? c.xMin - b->xMin : 0,
                      movement_ != ScrollMovement::Horizontal ? c.yMax - b->yMax : 0};
  StopMoving();
  MoveRelative(LocalToParent(offset));
}

void ScrollView::StopMoving() {
  velocity_ = {};
  springLeft_.reset();
}

void ScrollView::Press(bool pressed) {
  if (pressed) {
    pressed_ = true;
    dragged_ = {};
    StopMoving();  // a finger on a gliding list stops it
    return;
  }
  // A release without a press is ignored, which includes one that arrives after OnDisable has
  // dropped the press.
  if (!pressed_) return;
  pressed_ = false;
  if (dragEffect_ == DragEffect::None) velocity_ = {};
  // Only MomentumAndSpring springs back; the other effects jump to the edge. Where no correction
  // is needed, the remaining velocity_ becomes the glide.
  if (restrictWithinPanel_) RestrictWithinBounds(dragEffect_ != DragEffect::MomentumAndSpring);
}

void ScrollView::Drag(engine::Vec2 delta) {
  engine::GameObject* object = gameObject();
  if (!pressed_ || !object || !isActiveAndEnabled()) return;
  if (disableDragIfFits_ && !shouldMove()) return;
  // Root units to the units the object moves in (its parent's).
  const Root* root = Root::Of(*object);
  const engine::GameObject* parent = object->Parent();
  // Only the linear part of the inverse is applied, since a drag is a distance and not a point.
  // Under a parent scaled to 0.5, a drag of 10 becomes 20. When there is no inverse, the delta is
  // used as it came.
  if (root && parent && parent != root->gameObject())
    if (auto inverse = Affine2D::Between(*parent, root->gameObject()).Inverse())
      delta = {inverse->a * delta.x + inverse->c * delta.y, inverse->b * delta.x + inverse->d * delta.y};
  delta = Lock(delta);
  engine::Vec2 before{object->localPosition().x, object->localPosition().y};
  MoveRelative(delta);
  if (restrictWithinPanel_ && dragEffect_ == DragEffect::MomentumAndSpring) {
    // The part of the drag past an edge counts half: a pull that springs back on release.
    engine::Vec2 back = LocalToParent(ConstrainOffset());
    // Takes back half of the part past the edge. A drag of 10 that ends 6 past it has a back of -6
    // and loses 3, so 7 remain; one that ends 50 past it loses 5. Dragging back towards the edge
    // gives equal signs and loses nothing.
    auto undo = [](float backAxis, float deltaAxis) {
      if (backAxis * deltaAxis >= 0) return 0.0f;
      return std::copysign(std::min(std::abs(backAxis), std::abs(deltaAxis)) * 0.5f, backAxis);
    };
    MoveRelative({undo(back.x, delta.x), undo(back.y, delta.y)});
  } else if (restrictWithinPanel_) {
    RestrictWithinBounds(true);
  }
  // The speed is measured from how far the object really moved, so a drag damped or stopped at an
  // edge does not count in full.
  engine::Vec3 after = object->localPosition();
  dragged_ = dragged_ + engine::Vec2{after.x - before.x, after.y - before.y};
}

void ScrollView::Scroll(float notches) {
  if (!gameObject() || !isActiveAndEnabled() || pressed_ || notches == 0) return;
  if (disableDragIfFits_ && !shouldMove()) return;
  StopMoving();
  // Wheel up shows what lies above (or to the left): the content moves down (or right).
  float step = notches * kWheelStep;
  engine::Vec2 local = movement_ == ScrollMovement::Horizontal ? engine::Vec2{step, 0} : engine::Vec2{0, -step};
  MoveRelative(LocalToParent(local));
  // The wheel stops at the edge at once, whatever the drag effect.
  RestrictWithinBounds(true);
}

void ScrollView::Update() {
  float seconds = engine::Time::unscaledDeltaTime();
  // A frame without length would divide by zero below; dragged_ is kept for the next one.
  if (seconds <= 0) return;
  if (pressed_) {
    engine::Vec2 now = dragged_ * (1 / seconds);
    // The weight grows with the frame's length, so the smoothing hardly depends on the frame rate:
    // a frame of 0.05 s moves the speed about 63% of the way to the new one. A pointer held still
    // feeds in zeros, so the speed fades before the release.
    float follow = 1 - std::exp(-seconds / kVelocityTimeConstant);
    velocity_ = velocity_ + (now - velocity_) * follow;
    dragged_ = {};
  } else if (springLeft_) {
    Spring(seconds);
  } else if (dragEffect_ != DragEffect::None && (velocity_.x != 0 || velocity_.y != 0)) {
    Glide(seconds);
  }
}

void ScrollView::Glide(float seconds) {
  MoveRelative(Lock(velocity_ * seconds));
  velocity_ = velocity_ * std::exp(-deceleration_ * seconds);
  // The exponential decay would not bring the speed to zero by itself.
  if (Length(velocity_) < kRestSpeed) velocity_ = {};
  // Reaching an edge ends the glide: at the edge, or springing back from just past it.
  if (restrictWithinPanel_) RestrictWithinBounds(dragEffect_ != DragEffect::MomentumAndSpring);
}

void ScrollView::Spring(float seconds) {
  engine::Vec2 left = *springLeft_;
  // Covers a fixed share of the rest for a given time: with strength times seconds at 0.5, about
  // 39 of 100 units are moved and 61 remain.
  engine::Vec2 step = left * (1 - std::exp(-springStrength_ * seconds));
  if (Length(left - step) < kRestGap) {
    // The last step takes the whole remainder, so the content lands on the edge and not just short
    // of it.
    step = left;
    springLeft_.reset();
  } else {
    springLeft_ = left - step;
  }
  MoveRelative(step);
}

void ScrollView::OnDisable() {
  // Otherwise the view would still count as pressed when enabled again, and would ignore the
  // wheel.
  pressed_ = false;
  StopMoving();
}

void ScrollView::VisitFields(engine::FieldVisitor& v) {
  v.Field("movement", movement_);
  v.Field("dragEffect", dragEffect_);
  v.Field("restrictWithinPanel", restrictWithinPanel_);
  v.Field("disableDragIfFits", disableDragIfFits_);
  v.Field("deceleration", deceleration_);
  v.Field("springStrength", springStrength_);
}

}  // namespace gui
