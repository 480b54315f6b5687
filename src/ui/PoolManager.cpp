/*
 * Creates the pool object from its template and passes spawn and recycle requests to its PoolSpawn
 * component.
 */
#include "ui/PoolManager.h"

#include "platform/engine/Log.h"
#include "ui/ResourcePool.h"

void PoolManager::Init() {
  auto source = ResourcePool::Instance().GetTemplate(POOL_SPAWN);
  if (!source) return;
  engine::GameObject* copy = engine::Instantiate(*source, engine::GameObject::Find(PLAYER_OBJECT));
  PoolSpawn* spawn = copy->GetComponent<PoolSpawn>();
  if (!spawn) {
    engine::Log::Error(POOL_SPAWN, " has no PoolSpawn");
    // A copy without the component cannot serve requests, so it is not left in the scene.
    engine::Object::Destroy(copy);
    return;
  }
  poolSpawn = spawn;
  spawn->Init();
}

engine::GameObject* PoolManager::Spawn(PoolType type, engine::Vec3 starPos, engine::GameObject* parent) {
  // Until Init succeeds there is no spawner: Spawn returns null and the recycle calls do nothing.
  PoolSpawn* spawn = poolSpawn.Get();
  return spawn ? spawn->Spawn(type, starPos, parent) : nullptr;
}

void PoolManager::Recycle(PoolType type, engine::GameObject* go) {
  if (PoolSpawn* spawn = poolSpawn.Get()) spawn->Recycle(type, go);
}

void PoolManager::RecycleAll(PoolType type) {
  if (PoolSpawn* spawn = poolSpawn.Get()) spawn->RecycleAll(type);
}
