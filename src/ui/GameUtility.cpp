/*
 * Walks object trees to find children by name and to rank panels and particle systems. The panel
 * functions share PanelsUnder, whose empty list for a null target becomes an empty result, a null
 * object or -1 in its callers. The sorting functions order ascending, so the front is the lowest
 * and the back the highest.
 */
#include "ui/GameUtility.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/gui/Panel.h"

namespace GameUtility {
namespace {

std::vector<gui::Panel*> PanelsUnder(engine::GameObject* target, bool includeInactive) {
  if (!target) return {};
  return target->GetComponentsInChildren<gui::Panel>(includeInactive);
}

}  // namespace

// Tests the direct children before descending, at each level. A direct child therefore wins over a
// deeper object of the same name, even one below an earlier sibling.
engine::GameObject* FindDeepChild(engine::GameObject* target, std::string_view name) {
  if (!target) return nullptr;
  if (engine::GameObject* direct = target->FindChild(name)) return direct;
  for (engine::GameObject* child : target->Children())
    if (engine::GameObject* found = FindDeepChild(child, name)) return found;
  return nullptr;
}

engine::GameObject* FindPart(engine::GameObject& owner, std::string_view name) {
  engine::GameObject* found = owner.FindDescendant(name);
  if (!found) engine::Log::Error(owner.Name(), ": the template has no ", name);
  return found;
}

void LogPartWithoutComponent(const engine::GameObject& owner, std::string_view name) {
  engine::Log::Error(owner.Name(), ": ", name, " lacks its component");
}

void AddChildToTarget(engine::GameObject* target, engine::GameObject* child) {
  if (!child) return;
  child->SetParent(target, false);
  // Reset after parenting, so that these local values are relative to the new parent.
  child->SetLocalScale({1, 1, 1});
  child->SetLocalPosition({0, 0, 0});
  child->SetLocalEulerAngles({0, 0, 0});
}

void ChangeChildLayer(engine::GameObject* t, int layer) {
  if (!t) return;
  t->SetLayer(layer);
  for (engine::GameObject* child : t->Children()) ChangeChildLayer(child, layer);
}

engine::GameObject* GetPanelDepthMaxMin(engine::GameObject* target, bool maxDepth, bool includeInactive) {
  std::vector<gui::Panel*> panels = GetPanelSorted(target, includeInactive);
  if (panels.empty()) return nullptr;
  // For panels of depth 3, 7 and 5 the sorted list is 3, 5, 7: back gives 7, front gives 3.
  return (maxDepth ? panels.back() : panels.front())->gameObject();
}

std::vector<gui::Panel*> GetPanelSorted(engine::GameObject* target, bool includeInactive) {
  std::vector<gui::Panel*> panels = PanelsUnder(target, includeInactive);
  std::ranges::sort(panels, {}, &gui::Panel::depth);
  return panels;
}

std::vector<gui::Panel*> GetPanelSortOrder(engine::GameObject* target, bool includeInactive) {
  std::vector<gui::Panel*> panels = PanelsUnder(target, includeInactive);
  std::ranges::sort(panels, {}, &gui::Panel::sortingOrder);
  return panels;
}

std::vector<engine::ParticleSystem*> GetParticleSystemSortOrder(engine::GameObject* target, bool includeInactive) {
  if (!target) return {};
  auto systems = target->GetComponentsInChildren<engine::ParticleSystem>(includeInactive);
  // The sorting order belongs to the renderer, not the system, hence the projection. The order of
  // ties is unspecified.
  std::ranges::sort(systems, {}, [](const engine::ParticleSystem* s) { return s->renderer().sortingOrder(); });
  return systems;
}

int GetMaxTargetDepth(engine::GameObject* obj, bool includeInactive) {
  // The search starts from -1, so panels that all lie below -1 also give -1.
  int highest = -1;
  for (const gui::Panel* panel : PanelsUnder(obj, includeInactive)) highest = std::max(highest, panel->depth());
  return highest;
}

// Inactive panels never count here, even with includeInactive, because activeInHierarchy filters
// them out; GetMaxTargetDepth does count them when asked to.
int GetMaxTargetSortOrder(engine::GameObject* obj, bool includeInactive) {
  int highest = -1;
  for (const gui::Panel* panel : PanelsUnder(obj, includeInactive))
    if (panel->gameObject()->activeInHierarchy()) highest = std::max(highest, panel->sortingOrder());
  return highest;
}

}  // namespace GameUtility
