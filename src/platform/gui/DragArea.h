// DragArea: hands the presses and drags that reach its object's collider to a scroll view, so
// the list can be dragged from its background and from its items (a button with a drag area
// still takes short taps as clicks), and so does the mouse wheel over them. The scroll view is the one set, or else the
// nearest one on the object or above it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/gui/PointerHandler.h"

namespace gui {

class ScrollView;

class DragArea : public engine::Component, public PointerHandler {
 public:
  engine::Handle<ScrollView> scrollView() const { return scrollView_; }
  void SetScrollView(ScrollView* scrollView) { scrollView_ = scrollView; }
  // The scroll view the drags go to; null when there is none.
  ScrollView* Target() const;

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnPointerPress(bool isPressed) override;
  void OnPointerDrag(engine::Vec2 delta) override;
  void OnPointerScroll(float notches) override;

 private:
  engine::Handle<ScrollView> scrollView_;
};

}  // namespace gui
