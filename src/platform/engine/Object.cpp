/*
 * Numbers each object, gives it its shared anchor, and turns a destroy request into a flag and an
 * entry in the engine's queue.
 */
#include "platform/engine/Object.h"

#include <atomic>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {
namespace {
std::atomic<int64_t> nextInstanceId{1};
}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(nextInstanceId++), anchor_(std::make_shared<detail::Anchor>()) {}

// Handles can keep the anchor beyond this point; the flag is what makes them read as null.
Object::~Object() { anchor_->alive = false; }

void Object::Destroy(Object* object) {
  if (!object || object->pendingDestroy_) return;
  if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
    gameObject->MarkPendingDestroy();
    gameObject->engine_.QueueDestroy(gameObject);
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    component->pendingDestroy_ = true;
    if (component->gameObject_) component->gameObject_->engine_.QueueDestroy(component);
  }
}

}  // namespace engine
