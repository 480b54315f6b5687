// Component: behaviour attached to a GameObject. The engine calls the hooks in this order:
// Awake (once, when the object is first active), OnEnable, Start (once, before the first
// Update the component receives), then every frame FixedUpdate, Update, LateUpdate;
// OnDisable when it or its object stops being active; OnDestroy when destroyed (only after an
// Awake). OnApplicationFocus and OnApplicationQuit reach every awake component.
//
// A component owns its coroutines and scheduled calls: they stop when it is destroyed, and
// coroutines also stop when its object is deactivated (scheduled calls go on).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"

namespace engine {

class GameObject;
class FieldVisitor;

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;

  // --- coroutines and scheduled calls (game time unless said otherwise)
  // Runs the routine at once up to its first wait; the handle reads as finished afterwards.
  CoroutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();
  void Invoke(std::function<void()> call, float delaySeconds);
  void InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  bool IsInvoking() const;

  // Serialized fields, for templates: one visitor call per field (name and member).
  virtual void VisitFields(FieldVisitor& visitor);

 protected:
  Component();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class Object;

  // Brings the callbacks in line with enabled/activeInHierarchy: Awake, OnEnable, OnDisable.
  void RefreshCallbacks();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool callbacksOn_ = false;  // OnEnable seen, OnDisable not yet
  bool started_ = false;
  bool startQueued_ = false;
};

}  // namespace engine
