// ChildSorting: the order in which a layout (Grid, Table) places the children of its object.
// Hidden children (inactive, or being destroyed) take no place.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/GameObject.h"

namespace gui {

enum class ChildSorting {
  None = 0,        // the children's own order
  Alphabetic = 1,  // by name, as plain text ("item10" before "item2")
  Horizontal = 2,  // by local x, left first
  Vertical = 3,    // by local y, top first
  Custom = 4,      // by a comparison set from code
};

// True when a comes before b.
using ChildComparison = std::function<bool(const engine::GameObject& a, const engine::GameObject& b)>;

// The active children of `parent` in the order asked for; ties keep the children's order.
std::vector<engine::GameObject*> ArrangedChildren(const engine::GameObject& parent, ChildSorting sorting,
                                                  const ChildComparison& custom = {});

}  // namespace gui
