/*
 * Collects the children that take a place in a layout, then sorts that list by the chosen rule,
 * leaving the parent's own order untouched.
 */
#include "platform/gui/ChildSorting.h"

#include <algorithm>

namespace gui {

std::vector<engine::GameObject*> ArrangedChildren(const engine::GameObject& parent, ChildSorting sorting,
                                                  const ChildComparison& custom) {
  std::vector<engine::GameObject*> children;
  // A child marked for destruction can still be in the parent's list, so it is filtered out here.
  for (int i = 0; i < parent.ChildCount(); ++i)
    if (engine::GameObject* child = parent.Child(i); child->activeSelf() && !child->IsPendingDestroy())
      children.push_back(child);
  using engine::GameObject;
  // Adapts a comparison on references to the stored pointers. The sort is stable so that children
  // with equal keys do not swap places between layouts.
  auto by = [&](auto less) {
    std::stable_sort(children.begin(), children.end(),
                     [&](const GameObject* a, const GameObject* b) { return less(*a, *b); });
  };
  switch (sorting) {
    case ChildSorting::None: break;
    case ChildSorting::Alphabetic:
      by([](const GameObject& a, const GameObject& b) { return a.Name() < b.Name(); });
      break;
    case ChildSorting::Horizontal:
      by([](const GameObject& a, const GameObject& b) { return a.localPosition().x < b.localPosition().x; });
      break;
    case ChildSorting::Vertical:
      by([](const GameObject& a, const GameObject& b) { return a.localPosition().y > b.localPosition().y; });
      break;
    case ChildSorting::Custom:
      // Without a comparison the children keep their own order, as with None; calling an empty
      // std::function would throw.
      if (custom) by(custom);
      break;
  }
  return children;
}

}  // namespace gui
