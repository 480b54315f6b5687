// SceneSingleton<T>: the base of managers that live in the scene as components (the coin
// shop's manager, the sound manager). Instance() finds the one component of type T, or makes
// an object named like the type with a T on it, kept across scene loads. Main thread only.
//
//   class ShopManager : public SceneSingleton<ShopManager> { ... };
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

// The unqualified name of a class ("ShopManager"), as objects made for singletons carry it.
std::string SceneSingletonTypeName(const std::type_info& type);

template <class T>
class SceneSingleton : public engine::Component {
 public:
  static T& Instance();

 private:
  // Empty again once the component is destroyed, which makes the next access search anew.
  inline static engine::Handle<T> instance_;
};

template <class T>
T& SceneSingleton<T>::Instance() {
  if (T* current = instance_.Get(); current && !current->IsPendingDestroy()) return *current;
  std::vector<T*> found = engine::Engine::Current().template FindObjectsOfType<T>();
  if (found.size() > 1)
    engine::Log::Error("There are ", found.size(), " ", SceneSingletonTypeName(typeid(T)),
                       " components in the scene; the first one found is used.");
  if (!found.empty()) {
    instance_ = found.front();
    return *found.front();
  }
  std::string name = SceneSingletonTypeName(typeid(T));
  engine::GameObject* holder = engine::GameObject::Find(name);
  if (!holder) holder = engine::GameObject::Create(name);
  T* created = holder->template AddComponent<T>();
  holder->SetKeepAcrossSceneLoads();
  instance_ = created;
  return *created;
}
