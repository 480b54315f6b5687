// ComponentRegistry: component classes by type name, so that templates can create them.
// Each class registers once at start-up (the game lists its classes in one function);
// registering the same name and type again is harmless.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/engine/GameObject.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<Component*(GameObject&)>;

  template <class T>
  static void Register(std::string typeName) {
    Add(std::move(typeName), typeid(T), [](GameObject& object) -> Component* { return object.AddComponent<T>(); });
  }
  // Adds a component of the named type to the object; null when the name is unknown.
  static Component* Create(GameObject& object, std::string_view typeName);
  // The registered name of the component's class; empty when it has none.
  static std::string_view NameOf(const Component& component);
  static bool IsRegistered(std::string_view typeName);

 private:
  static void Add(std::string typeName, std::type_index type, Factory factory);
};

}  // namespace engine
