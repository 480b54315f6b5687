#include "ui/Singleton.h"

#include <mutex>
#include <vector>

namespace {

struct Registry {
  std::mutex mutex;
  std::vector<void (*)()> destroyers;  // oldest first
};

// Never destroyed: managers may still be reached by other statics' destructors at exit, and the
// instances themselves live until the process ends unless DestroyAll runs.
Registry& TheRegistry() {
  static Registry* registry = new Registry();
  return *registry;
}

}  // namespace

void SingletonRegistry::Register(Destroyer destroy) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.destroyers.push_back(destroy);
}

void SingletonRegistry::DestroyAll() {
  Registry& registry = TheRegistry();
  for (;;) {
    Destroyer destroy = nullptr;
    {
      std::lock_guard lock(registry.mutex);
      if (registry.destroyers.empty()) return;
      destroy = registry.destroyers.back();
      registry.destroyers.pop_back();
    }
    destroy();
  }
}
