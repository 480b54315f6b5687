// PoolManager: the process-wide door to the general pool registry (a PoolSpawn made from the
// "Pool/PoolSpawn" template). Every operation is a no-op (or null) until Init has made it.
#pragma once

#include "platform/engine/GameObject.h"
#include "ui/PoolSpawn.h"
#include "ui/Singleton.h"

class PoolManager : public Singleton<PoolManager> {
 public:
  static constexpr const char* POOL_SPAWN = "Pool/PoolSpawn";
  // The object the registry is made under (null: the scene's top level).
  static constexpr const char* PLAYER_OBJECT = "Player";

  // Makes the registry from its template and fills its pools; an error line when the template
  // is missing or has no PoolSpawn.
  void Init();
  engine::GameObject* Spawn(PoolType type, engine::Vec3 starPos, engine::GameObject* parent);
  engine::GameObject* Spawn(PoolType type, engine::GameObject* parent) { return Spawn(type, {0, 0, 0}, parent); }
  // The component T of a fresh copy; null without a copy or without the component.
  template <class T>
  T* Spawn(PoolType type, engine::GameObject* parent) {
    engine::GameObject* copy = Spawn(type, parent);
    return copy ? copy->GetComponent<T>() : nullptr;
  }
  void Recycle(PoolType type, engine::GameObject* go);
  void RecycleAll(PoolType type);

  PoolSpawn* Spawner() const { return poolSpawn.Get(); }

 private:
  friend class Singleton<PoolManager>;
  PoolManager() = default;

  engine::Handle<PoolSpawn> poolSpawn;
};
