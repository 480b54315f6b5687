// Object: the base of everything that lives in a scene (game objects and components).
// Each object carries a small shared anchor; Handle<T> keeps the anchor, not the object, so a
// handle to a destroyed object reads as empty instead of dangling.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

namespace detail {
struct Anchor {
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Unique for the life of the process; never reused.
  int64_t InstanceId() const { return instanceId_; }
  // False from the moment Destroy is called on it (or on an owner), while it still exists
  // until the end of the frame.
  bool IsPendingDestroy() const { return pendingDestroy_; }

  // Destroys a game object with its children and components, or one component, at the end of
  // the current frame. Calling it again, or on null, does nothing.
  static void Destroy(Object* object);

 protected:
  explicit Object(std::string name);

 private:
  template <class T>
  friend class Handle;
  friend class GameObject;
  friend class Component;
  friend class Engine;

  std::string name_;
  int64_t instanceId_;
  bool pendingDestroy_ = false;
  std::shared_ptr<detail::Anchor> anchor_;
};

// A weak reference to an object of type T. Reads as null once the object is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : object_(object) {
    if (object) anchor_ = static_cast<const Object*>(object)->anchor_;
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}

  T* Get() const { return anchor_ && anchor_->alive ? object_ : nullptr; }
  T* operator->() const {
    T* object = Get();
    assert(object && "dereferencing a handle whose object is gone");
    return object;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = Handle(); }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

 private:
  std::shared_ptr<detail::Anchor> anchor_;
  T* object_ = nullptr;
};

}  // namespace engine
