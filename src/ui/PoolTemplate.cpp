/*
 * Moves copies between a stack of idle ones and a map of those in use. Spawning pops the stack,
 * making a copy when it is empty; recycling pushes the copy back. Names key the in-use map, so a
 * copy must keep its name until it is recycled.
 */
#include "ui/PoolTemplate.h"

#include <algorithm>

#include "ui/ResourcesHelper.h"

void PoolTemplate::InitPool(engine::GameObject* root) {
  uiRoot = root;
  // With templateNumber 3 this makes copies ending in _0, _1 and _2, and the first spawn hands out
  // _2.
  for (int i = 0; i < templateNumber; ++i) AddGo();
}

void PoolTemplate::AddGo() {
  if (!templateGo) return;
  engine::GameObject* copy = engine::Instantiate(*templateGo);
  copy->SetName(std::string(PoolTypeName(poolType)) + "_" + std::to_string(currentCount));
  unUsedGo.emplace_back(copy);
  ++currentCount;
  SetActive(copy, uiRoot.Get());
  copy->SetActive(false);
}

engine::GameObject* PoolTemplate::SpwanGo(engine::Vec3 startPos, engine::GameObject* parent) {
  // Copies destroyed behind the pool's back (with their parent) are forgotten, not handed out.
  std::erase_if(unUsedGo, [](const auto& go) { return !go.Get() || go->IsPendingDestroy(); });
  if (unUsedGo.empty()) AddGo();
  // Still empty when AddGo had no template to copy.
  if (unUsedGo.empty()) return nullptr;
  engine::GameObject* copy = unUsedGo.back().Get();
  unUsedGo.pop_back();
  SetActive(copy, parent);
  // Must follow SetActive, which resets the local position.
  copy->SetLocalPosition(startPos);
  onUsingGo[copy->Name()] = copy;
  return copy;
}

void PoolTemplate::RecycleGo(engine::GameObject* go, bool isNeedRemoveUsing) {
  if (!go) return;
  go->SetActive(false);
  // A repeated recycle stops here; a second entry would hand one object to two callers.
  if (IsIdle(go)) return;
  if (isNeedRemoveUsing) onUsingGo.erase(go->Name());
  unUsedGo.emplace_back(go);
}

void PoolTemplate::RecycleAllGo() {
  // RecycleGo gets false because erasing from onUsingGo inside this loop would invalidate its
  // iterator.
  for (auto& [name, go] : onUsingGo)
    if (go.Get()) RecycleGo(go.Get(), false);
  onUsingGo.clear();
  for (auto& go : unUsedGo)
    if (go.Get()) engine::Object::Destroy(go.Get());
  unUsedGo.clear();
}

void PoolTemplate::SetActive(engine::GameObject* go, engine::GameObject* parent) {
  if (!go) return;
  go->SetParent(parent, true);
  go->SetLocalEulerAngles({0, 0, 0});
  go->SetLocalScale({1, 1, 0});
  go->SetLocalPosition(parent != uiRoot.Get() ? engine::Vec3{0, 0, 0} : ResourcesHelper::RECYCLE_POS);
}

void PoolTemplate::HideGo(engine::GameObject* go) {
  if (go) go->SetActive(false);
}

bool PoolTemplate::IsIdle(const engine::GameObject* go) const {
  return std::any_of(unUsedGo.begin(), unUsedGo.end(), [go](const auto& idle) { return idle.Get() == go; });
}
