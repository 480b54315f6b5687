/*
 * Keeps each component's hooks in step with its enabled flag and its object's active state, and
 * passes coroutine and timer calls on to the engine's Scheduler. RefreshCallbacks is the centre:
 * it compares the wanted state with the flags awake_ and callbacksOn_ and calls the hooks that
 * close the gap. First Starts are not run here but queued with the engine. The Scheduler is
 * reached through gameObject_, so a component without an object starts nothing.
 */
#include "platform/engine/Component.h"

#include <exception>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"

namespace engine {

Component::Component() : Object("") {}

void Component::VisitFields(FieldVisitor&) {}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !IsPendingDestroy();
}

// Unlike isActiveAndEnabled this ignores enabled_, so Engine::Broadcast also reaches disabled
// components on active objects.
bool ComponentObjectActive(const Component* component) {
  GameObject* object = component->gameObject();
  return object && object->activeInHierarchy() && !component->IsPendingDestroy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshCallbacks();
}

void Component::RefreshCallbacks() {
  if (!gameObject_) return;
  Engine& engine = gameObject_->engine_;
  if (gameObject_->activeInHierarchy() && !awake_ && !IsPendingDestroy()) {
    // Set before the call, so a hook that changes the enabled state and re-enters here cannot
    // cause a second Awake.
    awake_ = true;
    Awake();
  }
  // Worked out after Awake: a component that disables itself there gets no OnEnable.
  bool wanted = isActiveAndEnabled() && awake_;
  if (wanted && !callbacksOn_) {
    callbacksOn_ = true;
    OnEnable();
    if (!started_) engine.QueueStart(this);
  } else if (!wanted && callbacksOn_) {
    callbacksOn_ = false;
    OnDisable();
  }
}

CoroutineHandle Component::StartCoroutine(Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '", gameObject_ ? gameObject_->Name() : "",
               "' is inactive");
    return {};
  }
  return gameObject_->engine_.GetScheduler().Start(std::move(routine), this);
}

void Component::StopCoroutine(CoroutineHandle handle) {
  if (gameObject_) gameObject_->engine_.GetScheduler().Stop(handle);
}

void Component::StopAllCoroutines() {
  if (gameObject_) gameObject_->engine_.GetScheduler().StopAll(this);
}

void Component::Invoke(std::function<void()> call, float delaySeconds) {
  if (gameObject_) gameObject_->engine_.GetScheduler().Invoke(std::move(call), delaySeconds, 0, this);
}

void Component::InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds) {
  if (gameObject_) gameObject_->engine_.GetScheduler().Invoke(std::move(call), delaySeconds, repeatSeconds, this);
}

void Component::CancelInvoke() {
  if (gameObject_) gameObject_->engine_.GetScheduler().CancelInvokes(this);
}

bool Component::IsInvoking() const { return gameObject_ && gameObject_->engine_.GetScheduler().IsInvoking(this); }

}  // namespace engine
