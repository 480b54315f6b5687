// PoolSpawn: a scene object holding a set of pools, one per PoolType, whose copies it parks
// under itself. Its pools come from its template as three parallel lists (type number,
// template path, copies made up front), or from code before Init.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "ui/PoolTemplate.h"

class PoolSpawn : public engine::Component {
 public:
  // Pools made from code (before Init) join those of the template; Init registers them all.
  void AddPoolTemplate(PoolTemplate pool) { _PoolTemplates.push_back(std::move(pool)); }
  // Fills and registers every pool, in order; a second pool of one type is refused with an error.
  void Init();
  // A copy from the type's pool, or null for a type with no pool.
  engine::GameObject* Spawn(PoolType type, engine::Vec3 starPos, engine::GameObject* parent);
  void Recycle(PoolType type, engine::GameObject* go);
  void RecycleAll(PoolType type);
  void RecycleAll();
  // Null for a type with no pool.
  PoolTemplate* Pool(PoolType type);

  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  std::vector<PoolTemplate> _PoolTemplates;
  std::map<PoolType, PoolTemplate*> poolTemplateDic;
  // The template form of _PoolTemplates.
  std::vector<int32_t> poolTypes_;
  std::vector<std::string> templatePaths_;
  std::vector<int32_t> templateNumbers_;
};
