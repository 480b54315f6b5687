/*
 * Turns the parallel lists read through VisitFields into pools, then routes each request by type
 * to its pool. Init loads the templates through ResourcePool, fills the pools and indexes them, so
 * before it runs every lookup misses. For a type without a pool, Spawn returns null and Recycle
 * does nothing.
 */
#include "ui/PoolSpawn.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Log.h"
#include "ui/ResourcePool.h"

void PoolSpawn::Init() {
  for (size_t i = 0; i < poolTypes_.size(); ++i) {
    // A path or number list shorter than the type list falls back to an empty path or zero copies.
    std::string path = i < templatePaths_.size() ? templatePaths_[i] : std::string();
    int number = i < templateNumbers_.size() ? templateNumbers_[i] : 0;
    _PoolTemplates.emplace_back(static_cast<PoolType>(poolTypes_[i]), ResourcePool::Instance().GetItemTemplate(path),
                                number);
  }
  poolTypes_.clear();
  templatePaths_.clear();
  templateNumbers_.clear();
  for (PoolTemplate& pool : _PoolTemplates) {
    // The first registration wins, so a pool added from code beats a template one of the same
    // type.
    if (poolTemplateDic.contains(pool.PoolKind())) {
      engine::Log::Error("PoolSpawn already has a pool of type ", PoolTypeName(pool.PoolKind()));
      continue;
    }
    pool.InitPool(gameObject());
    // The map points into _PoolTemplates, so that vector must not grow once pools are registered.
    poolTemplateDic.emplace(pool.PoolKind(), &pool);
  }
}

PoolTemplate* PoolSpawn::Pool(PoolType type) {
  auto it = poolTemplateDic.find(type);
  return it == poolTemplateDic.end() ? nullptr : it->second;
}

engine::GameObject* PoolSpawn::Spawn(PoolType type, engine::Vec3 starPos, engine::GameObject* parent) {
  PoolTemplate* pool = Pool(type);
  return pool ? pool->SpwanGo(starPos, parent) : nullptr;
}

void PoolSpawn::Recycle(PoolType type, engine::GameObject* go) {
  if (PoolTemplate* pool = Pool(type)) pool->RecycleGo(go, true);
}

void PoolSpawn::RecycleAll(PoolType type) {
  if (PoolTemplate* pool = Pool(type)) pool->RecycleAllGo();
}

void PoolSpawn::RecycleAll() {
  for (auto& [type, pool] : poolTemplateDic) pool->RecycleAllGo();
}

void PoolSpawn::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("_PoolTemplates.poolType", poolTypes_);
  visitor.Field("_PoolTemplates.templateGo", templatePaths_);
  visitor.Field("_PoolTemplates.templateNumber", templateNumbers_);
}
