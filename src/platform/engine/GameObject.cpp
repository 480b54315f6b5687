/*
 * Maintains the scene tree and derives activity and world transforms from it. Parents own their
 * children and the engine owns the roots, while parent_ is a plain back pointer that must change
 * together with the owning list. Active state is cached, so creating, reparenting and switching an
 * object all go through RefreshActiveInHierarchy, which carries a change down to components and
 * children. World transforms are computed up the parent chain at each call. Destruction first
 * marks a subtree, which name searches then skip while it still exists.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : Object(std::move(name)), engine_(engine) {
  ++engine_.objectCount_;
}

// Member destruction alone would take components_ before children_, as members go in reverse order
// of declaration, so both are emptied by hand.
GameObject::~GameObject() {
  // Children and components go first, while this object is still whole.
  children_.clear();
  components_.clear();
  --engine_.objectCount_;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  Engine& engine = parent ? parent->engine_ : Engine::Current();
  std::unique_ptr<GameObject> object(new GameObject(engine, std::move(name)));
  GameObject* raw = object.get();
  raw->parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(object));
  } else {
    engine.AdoptRoot(std::move(object));
  }
  raw->RefreshActiveInHierarchy();
  // The marking of the parent's subtree ran before this child existed, so the child is sent to
  // Destroy itself.
  if (parent && parent->IsPendingDestroy()) Object::Destroy(raw);
  return raw;
}

GameObject* GameObject::Find(std::string_view nameOrPath) { return Engine::Current().Find(nameOrPath); }

GameObject* GameObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index].get();
}

std::vector<GameObject*> GameObject::Children() const {
  std::vector<GameObject*> out;
  out.reserve(children_.size());
  for (const auto& child : children_) out.push_back(child.get());
  return out;
}

// For "a/b" the first pass takes "a" and leaves "b"; the second takes "b" and leaves nothing. The
// first match at each level is final: a later sibling with the same name is not tried if the rest
// of the path fails. An empty path gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* current = this;
  while (current && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (const auto& child : current->children_)
      if (child->Name() == name && !child->IsPendingDestroy()) {
        next = child.get();
        break;
      }
    current = next;
  }
  return const_cast<GameObject*>(current == this ? nullptr : current);
}

GameObject* GameObject::FindDescendant(std::string_view name, bool includeInactive) const {
  for (const auto& child : children_) {
    if (child->IsPendingDestroy() || (!includeInactive && !child->activeInHierarchy_)) continue;
    if (child->Name() == name) return child.get();
    if (GameObject* found = child->FindDescendant(name, includeInactive)) return found;
  }
  return nullptr;
}

int GameObject::SiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : engine_.roots_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : engine_.roots_;
  int from = SiblingIndex();
  if (from < 0) return;
  // The bounds are valid because a found index means a non-empty list. With A B C D, moving A to 2
  // gives B C A D, and moving D to 1 gives A D B C.
  int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from < to) {
    std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
  } else if (from > to) {
    std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
  }
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + Name() : Name(); }

GameObject* GameObject::Root() {
  GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) {
      Log::Error("GameObject '", Name(), "' cannot become a child of its own descendant '", parent->Name(), "'");
      return;
    }
  // Read before detaching, because both values depend on the old parent chain.
  Vec3 world = position();
  Vec3 worldScale = lossyScale();
  // Must come before parent_ changes, since it uses parent_ to find the list that owns this
  // object. Until the object is adopted again, self is its sole owner.
  std::unique_ptr<GameObject> self = DetachFromParent();
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(self));
  } else {
    engine_.AdoptRoot(std::move(self));
  }
  if (worldPositionStays) {
    SetPosition(world);
    Vec3 parentScale = parent ? parent->lossyScale() : Vec3::One();
    // A world scale of 2 under a parent scale of 4 becomes a local 0.5. A zero parent scale cannot
    // be divided out, so the world value is kept as the local one.
    auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                   divide(worldScale.z, parentScale.z)};
  }
  RefreshActiveInHierarchy();
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  if (!parent_) return engine_.ReleaseRoot(this);
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  return self;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // An unchanged flag ends the walk, as the children's activity depends on this object only
  // through it.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Index loops: a hook may add components or children while we walk.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* component = components_[i].get();
    if (!now) engine_.GetScheduler().StopAll(component);
    component->RefreshCallbacks();
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy();
}

// The flag sits on the present root; if that object later gets a parent, the new root's flag
// decides.
void GameObject::SetKeepAcrossSceneLoads() { Root()->keepAcrossLoads_ = true; }

bool GameObject::KeepsAcrossSceneLoads() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->keepAcrossLoads_;
}

void GameObject::SetPosition(Vec3 world) { localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world; }

Vec3 GameObject::lossyScale() const { return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_; }

Rotation GameObject::worldRotation() const {
  Rotation local = Rotation::FromEuler(localEuler_);
  return parent_ ? parent_->worldRotation() * local : local;
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
  Vec3 p = Rotation::FromEuler(localEuler_).Apply(Scale(localScale_, local)) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  // Undoes TransformPoint in reverse: parents first, then position, rotation and scale. With scale
  // 2, position 10 and no rotation, 3 maps to 16 and back as (16 - 10) / 2. The transpose of a
  // rotation is its inverse; an axis scaled to zero has none and yields 0.
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Rotation::FromEuler(localEuler_).Transposed().Apply(p - localPosition_);
  auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {divide(p.x, localScale_.x), divide(p.y, localScale_.y), divide(p.z, localScale_.z)};
}

std::vector<Component*> GameObject::Components() const {
  std::vector<Component*> out;
  for (const auto& c : components_)
    if (!c->IsPendingDestroy()) out.push_back(c.get());
  return out;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->SetName(Name());
  components_.push_back(std::move(component));
  engine_.Register(raw);
  // A component added to a dying object is owned and registered but gets no callback refresh; it
  // is freed with its owner.
  if (IsPendingDestroy()) {
    raw->pendingDestroy_ = true;
    return raw;
  }
  raw->RefreshCallbacks();
  return raw;
}

// Only sets flags and frees nothing, so pointers into the subtree stay valid while lookups already
// pass it over.
void GameObject::MarkPendingDestroy() {
  pendingDestroy_ = true;
  for (auto& component : components_) component->pendingDestroy_ = true;
  for (auto& child : children_) child->MarkPendingDestroy();
}

}  // namespace engine
