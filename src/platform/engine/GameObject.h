// GameObject: a node of the scene tree: name, active flag, parent and ordered children,
// transform, layer, and the components it owns. Objects are created through Create or
// Instantiate and owned by their parent (or the engine, at the root); hold them across frames
// through Handle<GameObject>, since Destroy frees them at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {

class Engine;

class GameObject final : public Object {
 public:
  // Creates an active object under `parent`, or at the root of the current engine's scene.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // The first active object with this name, or the object at this path ("Root/Child").
  static GameObject* Find(std::string_view nameOrPath);
  ~GameObject() override;

  // --- hierarchy
  GameObject* Parent() const { return parent_; }
  // With worldPositionStays the object keeps its world position; otherwise its local values.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  GameObject* Child(int index) const;
  std::vector<GameObject*> Children() const;
  // A direct child by name, or a descendant by path ("a/b/c"); inactive objects included.
  GameObject* FindChild(std::string_view path) const;
  // Depth-first, the first descendant (not this object) with this name.
  GameObject* FindDescendant(std::string_view name, bool includeInactive = true) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // Names from the root down to this object, joined with '/'.
  std::string Path() const;
  GameObject* Root();

  // --- activity and flags
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // Applies to the object's root, which then survives LoadScene.
  void SetKeepAcrossSceneLoads();
  bool KeepsAcrossSceneLoads() const;
  void SetHiddenInHierarchy(bool hidden) { hidden_ = hidden; }
  bool IsHiddenInHierarchy() const { return hidden_; }

  // --- transform (degrees for rotations)
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 position) { localPosition_ = position; }
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 degrees) { localEuler_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale) { localScale_ = scale; }
  Vec3 position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
  void SetPosition(Vec3 world);
  // The product of the scales from the root down (exact without rotations).
  Vec3 lossyScale() const;
  Rotation worldRotation() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // --- components
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }
  std::vector<Component*> Components() const;

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsPendingDestroy()) return typed;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    CollectComponents(found, false, true);
    return found;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  // This object and its descendants, depth-first.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectComponents(found, true, includeInactive);
    return found;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
  }

 private:
  friend class Engine;
  friend class Component;
  friend class Object;

  GameObject(Engine& engine, std::string name);
  Component* Attach(std::unique_ptr<Component> component);
  void RefreshActiveInHierarchy();
  void MarkPendingDestroy();
  template <class T>
  void CollectComponents(std::vector<T*>& found, bool recursive, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsPendingDestroy()) found.push_back(typed);
    if (recursive)
      for (const auto& child : children_) child->CollectComponents(found, true, includeInactive);
  }
  std::unique_ptr<GameObject> DetachFromParent();

  Engine& engine_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_ = Vec3::One();
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool keepAcrossLoads_ = false;
  bool hidden_ = false;
};

}  // namespace engine
