/*
 * Maps type names to factories and classes back to names, in one registry shared by the whole
 * process. Add fills both maps, Create looks up by name, and NameOf goes the other way by the
 * component's runtime type.
 */
#include "platform/engine/ComponentRegistry.h"

#include <cassert>
#include <map>

#include "platform/engine/Log.h"

namespace engine {
namespace {

struct Registry {
  // std::less<> lets a string_view be looked up without building a string.
  std::map<std::string, std::pair<std::type_index, ComponentRegistry::Factory>, std::less<>> byName;
  std::map<std::type_index, std::string> byType;
};

Registry& Instance() {
  static Registry registry;
  return registry;
}

}  // namespace

void ComponentRegistry::Add(std::string typeName, std::type_index type, Factory factory) {
  Registry& registry = Instance();
  // Repeats are expected, since each Engine constructed registers AudioSource again; the first
  // entry stays.
  if (auto it = registry.byName.find(typeName); it != registry.byName.end()) {
    assert(it->second.first == type && "two component classes registered under one name");
    return;
  }
  // Copies the name, so it must come before the next line moves it away.
  registry.byType.emplace(type, typeName);
  registry.byName.emplace(std::move(typeName), std::make_pair(type, std::move(factory)));
}

Component* ComponentRegistry::Create(GameObject& object, std::string_view typeName) {
  Registry& registry = Instance();
  auto it = registry.byName.find(typeName);
  return it == registry.byName.end() ? nullptr : it->second.second(object);
}

std::string_view ComponentRegistry::NameOf(const Component& component) {
  Registry& registry = Instance();
  auto it = registry.byType.find(typeid(component));
  return it == registry.byType.end() ? std::string_view{} : std::string_view(it->second);
}

bool ComponentRegistry::IsRegistered(std::string_view typeName) { return Instance().byName.contains(typeName); }

}  // namespace engine
