/*
 * Passes press, drag and wheel events on to a scroll view that is looked up anew for each event,
 * and drops them when there is none.
 */
#include "platform/gui/DragArea.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/ScrollView.h"

namespace gui {

ScrollView* DragArea::Target() const {
  if (ScrollView* set = scrollView_.Get()) return set;
  // The view found here is not stored in scrollView_, so VisitFields doesn't expose it as the set
  // one.
  return gameObject() ? gameObject()->GetComponentInParent<ScrollView>() : nullptr;
}

void DragArea::OnPointerPress(bool isPressed) {
  if (ScrollView* target = Target()) target->Press(isPressed);
}

void DragArea::OnPointerDrag(engine::Vec2 delta) {
  if (ScrollView* target = Target()) target->Drag(delta);
}

void DragArea::OnPointerScroll(float notches) {
  if (ScrollView* target = Target()) target->Scroll(notches);
}

void DragArea::VisitFields(engine::FieldVisitor& v) { v.Field("scrollView", scrollView_); }

}  // namespace gui
