// PoolTemplate: recycles copies of one template instead of creating and destroying them. Idle
// copies wait inactive, parked under uiRoot (far off screen) or where they were last used;
// copies handed out are tracked by name ("CoinBtnEffect_0", "CoinBtnEffect_1", ...). Main thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "ui/PoolType.h"

class PoolTemplate {
 public:
  PoolTemplate() = default;
  PoolTemplate(PoolType poolType, std::shared_ptr<const engine::Template> templateGo, int templateNumber)
      : poolType(poolType), templateGo(std::move(templateGo)), templateNumber(templateNumber) {}

  // Keeps `uiRoot` as the parking parent and creates templateNumber copies up front.
  void InitPool(engine::GameObject* uiRoot);
  // One more idle copy, named after the pool type and the count of copies made so far.
  void AddGo();
  // An idle copy (a new one when none is left) under `parent` at local `startPos`, still
  // inactive: the caller activates it. Null when the pool has no template.
  engine::GameObject* SpwanGo(engine::Vec3 startPos, engine::GameObject* parent);
  // Deactivates `go` and makes it idle again (it stays under its last parent).
  void RecycleGo(engine::GameObject* go, bool isNeedRemoveUsing);
  // Recycles every copy in use, then destroys every idle copy; the count goes on from where it was.
  void RecycleAllGo();
  // Placement, not activation: under `parent`, identity rotation, scale (1, 1, 0), at the origin,
  // or at the parking spot when `parent` is uiRoot.
  void SetActive(engine::GameObject* go, engine::GameObject* parent);
  void HideGo(engine::GameObject* go);

  PoolType PoolKind() const { return poolType; }
  int TemplateNumber() const { return templateNumber; }
  int CurrentCount() const { return currentCount; }
  int UnusedCount() const { return static_cast<int>(unUsedGo.size()); }
  int UsingCount() const { return static_cast<int>(onUsingGo.size()); }

 private:
  bool IsIdle(const engine::GameObject* go) const;

  PoolType poolType = PoolType::Default;
  std::shared_ptr<const engine::Template> templateGo;
  int templateNumber = 0;
  std::vector<engine::Handle<engine::GameObject>> unUsedGo;  // a stack: the back is the top
  std::map<std::string, engine::Handle<engine::GameObject>> onUsingGo;
  engine::Handle<engine::GameObject> uiRoot;
  int currentCount = 0;
};
