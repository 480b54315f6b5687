// GameUtility: child searches and panel orderings over scene trees, used by windows to find
// their parts and to stack themselves above what is shown. Main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {
class ParticleSystem;
}
namespace gui {
class Panel;
}

namespace GameUtility {

// --- searching
// `name` (a name or a path) directly under `target`, else the same search in each child in
// order, depth first; null when nowhere.
engine::GameObject* FindDeepChild(engine::GameObject* target, std::string_view name);
// The component T of the object found; null when the object or the component is missing.
template <typename T>
T* FindDeepChild(engine::GameObject* target, std::string_view name) {
  engine::GameObject* found = FindDeepChild(target, name);
  return found ? found->GetComponent<T>() : nullptr;
}

// The first descendant of `owner` (not `owner` itself) named `name`, depth first; null when
// there is none, logged as "<owner's name>: the template has no <name>". For the parts of
// list items and panels, whose names repeat from one instance to the next.
engine::GameObject* FindPart(engine::GameObject& owner, std::string_view name);
// The line FindPart<T> logs when the object has no T.
void LogPartWithoutComponent(const engine::GameObject& owner, std::string_view name);
// Its component T; null, logged, when the object or its component is missing.
template <typename T>
T* FindPart(engine::GameObject& owner, std::string_view name) {
  engine::GameObject* found = FindPart(owner, name);
  T* component = found ? found->GetComponent<T>() : nullptr;
  if (found && !component) LogPartWithoutComponent(owner, name);
  return component;
}

// --- building
// Parents `child` under `target` with local scale 1, position 0 and rotation 0.
void AddChildToTarget(engine::GameObject* target, engine::GameObject* child);
// Sets `layer` on `t` and on every object below it.
void ChangeChildLayer(engine::GameObject* t, int layer);

// --- panel order (panels on `target` itself count as under it)
// The object of the deepest (`maxDepth`) or shallowest panel under `target`; null without panels.
engine::GameObject* GetPanelDepthMaxMin(engine::GameObject* target, bool maxDepth, bool includeInactive);
// The panels under `target` by depth, ascending (ties in any order); empty without panels.
std::vector<gui::Panel*> GetPanelSorted(engine::GameObject* target, bool includeInactive);
// The panels under `target` by sorting order, ascending; empty without panels.
std::vector<gui::Panel*> GetPanelSortOrder(engine::GameObject* target, bool includeInactive);
// The particle systems under `target` by their renderer's sorting order, ascending.
std::vector<engine::ParticleSystem*> GetParticleSystemSortOrder(engine::GameObject* target, bool includeInactive);
// The highest panel depth under `obj`; -1 without panels.
int GetMaxTargetDepth(engine::GameObject* obj, bool includeInactive);
// The highest sorting order among the active panels under `obj`; -1 without any.
int GetMaxTargetSortOrder(engine::GameObject* obj, bool includeInactive);

}  // namespace GameUtility
