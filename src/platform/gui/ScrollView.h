// ScrollView: a list that the player drags inside a clipped panel (the shop's list). It sits on
// the panel's object; its content is everything below it. Dragging moves the object and
// moves the panel's clip offset back by the same amount, so the clip stays where it is on the
// screen while the content slides under it. On release the content keeps its speed and slows
// down (momentum); when it has left the clip's edges it springs back, so the content always
// covers the clip along the axes it moves on (or, when shorter, sits at the top / the left).
//
// Drags and the mouse wheel reach it through DragArea components (on a background collider, on the items). The
// motion runs on real time (a paused game still scrolls). Scroll views are moved, not rotated.
#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/gui/Geometry.h"

namespace gui {

class Panel;

enum class ScrollMovement { Horizontal = 0, Vertical = 1, Unrestricted = 2 };
enum class DragEffect {
  None = 0,               // stops at release, never leaves the edges
  Momentum = 1,           // glides on after release, stops at the edges
  MomentumAndSpring = 2,  // glides on, may be pulled past the edges, springs back
};

class ScrollView : public engine::Component {
 public:
  // --- settings
  ScrollMovement movement() const { return movement_; }
  void SetMovement(ScrollMovement movement) { movement_ = movement; }
  DragEffect dragEffect() const { return dragEffect_; }
  void SetDragEffect(DragEffect effect) { dragEffect_ = effect; }
  // Keep the content covering the clip (off: it may be dragged anywhere).
  bool restrictWithinPanel() const { return restrictWithinPanel_; }
  void SetRestrictWithinPanel(bool restrict) { restrictWithinPanel_ = restrict; }
  // Content that fits the clip does not move at all.
  bool disableDragIfFits() const { return disableDragIfFits_; }
  void SetDisableDragIfFits(bool disable) { disableDragIfFits_ = disable; }
  // How fast the glide slows down: its speed falls by e every 1 / deceleration seconds.
  float deceleration() const { return deceleration_; }
  void SetDeceleration(float perSecond) { deceleration_ = perSecond; }
  // How fast the spring pulls the content back: the gap falls by e every 1 / strength seconds.
  float springStrength() const { return springStrength_; }
  void SetSpringStrength(float perSecond) { springStrength_ = perSecond; }

  // --- content and clip (local units of the scroll view's object)
  Panel* panel() const;
  // The bounds of the widgets below the scroll view; empty without any.
  std::optional<Rect> contentBounds() const;
  // True when the content is larger than the clip along a movement axis.
  bool shouldMove() const;

  // --- moving
  // Moves the content by `delta` (units of the object's parent), the clip staying in place.
  void MoveRelative(engine::Vec2 delta);
  // Brings the content back within the edges, at once or through the spring; true when it had
  // to move.
  bool RestrictWithinBounds(bool instant);
  // The content's top (vertical) and left (horizontal) edges on the clip's, at once.
  void ResetPosition();
  // Ends any glide and spring.
  void StopMoving();
  // The glide's speed in units of the parent per second (the drag's while dragging).
  engine::Vec2 velocity() const { return velocity_; }
  bool isDragging() const { return pressed_; }
  bool isSpringing() const { return springLeft_.has_value(); }

  // --- input from drag areas
  void Press(bool pressed);
  // A drag by `delta` UI units of the root (y up), as the pointer reports it.
  void Drag(engine::Vec2 delta);
  // The mouse wheel, in notches (positive: up): one notch moves the content a step along its
  // axis (a vertical list up and down, a horizontal one left and right), never past the edges.
  void Scroll(float notches);
  // The content's move per notch, in the object's local units.
  static constexpr float kWheelStep = 120;

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  // The shift of the content (local units) that brings it within the clip's edges.
  engine::Vec2 ConstrainOffset() const;
  engine::Vec2 LocalToParent(engine::Vec2 local) const;
  engine::Vec2 Lock(engine::Vec2 delta) const;
  void Glide(float seconds);
  void Spring(float seconds);

  ScrollMovement movement_ = ScrollMovement::Vertical;
  DragEffect dragEffect_ = DragEffect::MomentumAndSpring;
  bool restrictWithinPanel_ = true;
  bool disableDragIfFits_ = false;
  float deceleration_ = 5;
  float springStrength_ = 13;

  bool pressed_ = false;
  engine::Vec2 dragged_{};  // this frame's drag so far (parent units)
  engine::Vec2 velocity_{};
  std::optional<engine::Vec2> springLeft_;  // the part of the spring's way still to go
};

}  // namespace gui
