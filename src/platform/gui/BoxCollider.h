// BoxCollider: the rectangle of an object that pointer events can hit. By default it follows
// the widget on the same object (its size and pivot); otherwise it is a centre and size in the
// object's local units. Only enabled colliders on active objects under a root take part; the
// front-most one under the pointer (by draw order) gets the events.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/gui/Geometry.h"

namespace gui {

class BoxCollider : public engine::Component {
 public:
  engine::Vec3 center() const { return center_; }
  void SetCenter(engine::Vec3 center) { center_ = center; }
  engine::Vec3 size() const { return size_; }
  void SetSize(engine::Vec3 size) { size_ = size; }
  // True: the box is the widget's rectangle whenever the object has a widget.
  bool fitWidget() const { return fitWidget_; }
  void SetFitWidget(bool fit) { fitWidget_ = fit; }

  // The box in the object's local units.
  Rect localBox() const;

  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Vec3 center_{};
  engine::Vec3 size_{};
  bool fitWidget_ = true;
};

}  // namespace gui
