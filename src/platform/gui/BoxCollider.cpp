/*
 * Computes the hit rectangle afresh on each call, so a fitted box follows later changes of its
 * widget.
 */
#include "platform/gui/BoxCollider.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Widget.h"

namespace gui {

Rect BoxCollider::localBox() const {
  if (fitWidget_ && gameObject())
    if (const Widget* widget = gameObject()->GetComponent<Widget>()) return widget->localRect();
  // Half the size goes to either side: centre 10 and width 4 span 8 to 12. The z parts are unused.
  return {center_.x - size_.x / 2, center_.y - size_.y / 2, center_.x + size_.x / 2, center_.y + size_.y / 2};
}

void BoxCollider::VisitFields(engine::FieldVisitor& v) {
  v.Field("center", center_);
  v.Field("size", size_);
  v.Field("fitWidget", fitWidget_);
}

}  // namespace gui
