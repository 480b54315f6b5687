// WidgetBounds: the rectangle that the widgets of an object tree cover, as layouts (grids,
// tables) and scroll views need it. Only enabled widgets on active objects count; a label
// counts with its rectangle, not the text it may print beyond it. Rotations are taken as the
// axis-aligned box around the turned rectangle.
#pragma once

#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/gui/Geometry.h"

namespace gui::WidgetBounds {

// The widgets of `content` and of everything below it, in the local units of `relativeTo`,
// which is `content` itself or one of its ancestors; empty when there is no widget.
// `includeContent` false leaves out the widget on `content` itself (a scroll view's own).
std::optional<Rect> Calculate(const engine::GameObject& content, const engine::GameObject& relativeTo,
                              bool includeContent = true);

// The smallest rectangle holding both.
Rect Union(const Rect& a, const Rect& b);

}  // namespace gui::WidgetBounds
