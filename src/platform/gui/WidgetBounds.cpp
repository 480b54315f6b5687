/*
 * Walks an object tree depth first, carrying down the transform into the reference object's units,
 * and merges the box around each enabled widget into one optional rectangle, which stays empty
 * until a first widget is found.
 */
#include "platform/gui/WidgetBounds.h"

#include <algorithm>

#include "platform/gui/Widget.h"

namespace gui::WidgetBounds {

namespace {

Rect Around(const Affine2D& m, const Rect& r) {
  // After a rotation any corner can be the extreme one: a 2 × 2 square centred on the origin and
  // turned by 45° spans about -1.41 to 1.41.
  engine::Vec2 corners[4] = {m.Apply({r.xMin, r.yMin}), m.Apply({r.xMax, r.yMin}), m.Apply({r.xMax, r.yMax}),
                             m.Apply({r.xMin, r.yMax})};
  Rect out{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const auto& p : corners)
    out = {std::min(out.xMin, p.x), std::min(out.yMin, p.y), std::max(out.xMax, p.x), std::max(out.yMax, p.y)};
  return out;
}

void Collect(const engine::GameObject& object, const Affine2D& toRelative, bool includeSelf, std::optional<Rect>& out) {
  if (includeSelf)
    if (const Widget* widget = object.GetComponent<Widget>(); widget && widget->enabled()) {
      Rect r = Around(toRelative, widget->localRect());
      // The first rectangle is taken as it is; merging it with a zero rectangle would pull the
      // origin into the bounds.
      out = out ? Union(*out, r) : r;
    }
  for (int i = 0; i < object.ChildCount(); ++i) {
    const engine::GameObject* child = object.Child(i);
    // Drops the whole branch, whereas a disabled widget leaves out only itself and its children
    // still count.
    if (!child->activeSelf() || child->IsPendingDestroy()) continue;
    Collect(*child, toRelative * Affine2D::Local(*child), true, out);
  }
}

}  // namespace

Rect Union(const Rect& a, const Rect& b) {
  return {std::min(a.xMin, b.xMin), std::min(a.yMin, b.yMin), std::max(a.xMax, b.xMax), std::max(a.yMax, b.yMax)};
}

std::optional<Rect> Calculate(const engine::GameObject& content, const engine::GameObject& relativeTo,
                              bool includeContent) {
  Affine2D toRelative = &content == &relativeTo ? Affine2D{} : Affine2D::Between(content, &relativeTo);
  std::optional<Rect> out;
  Collect(content, toRelative, includeContent, out);
  return out;
}

}  // namespace gui::WidgetBounds
