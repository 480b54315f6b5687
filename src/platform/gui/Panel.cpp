/*
 * Finds the panel an object belongs to by walking up its parents, and works out the panel's clip
 * rectangle in local units.
 */
#include "platform/gui/Panel.h"

#include "platform/engine/FieldVisitor.h"

namespace gui {

Panel* Panel::Find(const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o; o = o->Parent())
    if (Panel* panel = o->GetComponent<Panel>()) return panel;
  return nullptr;
}

Rect Panel::baseClipRegion() const {
  return {clipCenter_.x - clipSize_.x / 2, clipCenter_.y - clipSize_.y / 2, clipCenter_.x + clipSize_.x / 2,
          clipCenter_.y + clipSize_.y / 2};
}

// With centre (0, 0), size 1080 by 1920 and offset (0, 100), x runs from -540 to 540 and y from
// -860 to 1060.
Rect Panel::finalClipRegion() const {
  Rect r = baseClipRegion();
  return {r.xMin + clipOffset_.x, r.yMin + clipOffset_.y, r.xMax + clipOffset_.x, r.yMax + clipOffset_.y};
}

Panel* Panel::parentPanel() const {
  // The search starts at the parent, since Find looks at the given object first and would return
  // this panel.
  const engine::GameObject* parent = gameObject() ? gameObject()->Parent() : nullptr;
  return parent ? Find(*parent) : nullptr;
}

void Panel::VisitFields(engine::FieldVisitor& v) {
  v.Field("depth", depth_);
  v.Field("sortingOrder", sortingOrder_);
  v.Field("alpha", alpha_);
  v.Field("clipping", clipping_);
  v.Field("clipCenter", clipCenter_);
  v.Field("clipSize", clipSize_);
  v.Field("clipOffset", clipOffset_);
}

}  // namespace gui
