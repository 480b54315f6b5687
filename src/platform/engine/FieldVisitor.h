// FieldVisitor: how a component lists its serialized fields, once, for templates:
//
//   void VisitFields(FieldVisitor& v) override {
//     v.Field("speed", speed_);
//     v.Field("_CloseBtn", closeBtn_);   // Handle<GameObject> or Handle<SomeComponent>
//   }
//
// Readers and writers (template instantiation and capture) are visitors. A reference is
// stored as the path of its object from the template's root; a component reference binds
// to that object's component of the field's type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {

// One reference field, seen without its type.
class ReferenceSlot {
 public:
  virtual ~ReferenceSlot() = default;
  // The object referred to (a component's own object), or null.
  virtual GameObject* Target() const = 0;
  // Points the field at the object (or its component); false when the object lacks one.
  virtual bool Bind(GameObject* object) = 0;
};

// A list of references, seen without its type.
class ReferenceListSlot {
 public:
  virtual ~ReferenceListSlot() = default;
  virtual size_t Size() const = 0;
  virtual GameObject* Target(size_t index) const = 0;
  virtual void Resize(size_t size) = 0;
  virtual bool Bind(size_t index, GameObject* object) = 0;
};

namespace detail {
template <class T>
GameObject* ObjectOf(T* target) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return target;
  } else {
    return target ? target->gameObject() : nullptr;
  }
}
template <class T>
bool BindHandle(Handle<T>& handle, GameObject* object) {
  if constexpr (std::is_same_v<T, GameObject>) {
    handle = object;
    return true;
  } else {
    handle = object ? object->GetComponent<T>() : nullptr;
    return !object || handle;
  }
}
}  // namespace detail

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, int32_t& value) = 0;
  virtual void Field(std::string_view name, int64_t& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, double& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, Vec2& value) = 0;
  virtual void Field(std::string_view name, Vec3& value) = 0;
  virtual void Field(std::string_view name, Color& value) = 0;
  virtual void Field(std::string_view name, std::vector<std::string>& value) = 0;
  virtual void Field(std::string_view name, std::vector<int32_t>& value) = 0;
  virtual void Field(std::string_view name, std::vector<float>& value) = 0;

  // Enumerations are stored as their numbers.
  template <class E>
  requires std::is_enum_v<E>
  void Field(std::string_view name, E& value) {
    int32_t number = static_cast<int32_t>(value);
    Field(name, number);
    value = static_cast<E>(number);
  }

  template <class T>
  void Field(std::string_view name, Handle<T>& handle) {
    struct Slot final : ReferenceSlot {
      explicit Slot(Handle<T>& h) : handle(h) {}
      GameObject* Target() const override { return detail::ObjectOf(handle.Get()); }
      bool Bind(GameObject* object) override { return detail::BindHandle(handle, object); }
      Handle<T>& handle;
    } slot(handle);
    Reference(name, slot);
  }

  template <class T>
  void Field(std::string_view name, std::vector<Handle<T>>& handles) {
    struct Slot final : ReferenceListSlot {
      explicit Slot(std::vector<Handle<T>>& h) : list(h) {}
      size_t Size() const override { return list.size(); }
      GameObject* Target(size_t i) const override { return detail::ObjectOf(list[i].Get()); }
      void Resize(size_t size) override { list.resize(size); }
      bool Bind(size_t i, GameObject* object) override { return detail::BindHandle(list[i], object); }
      std::vector<Handle<T>>& list;
    } slot(handles);
    References(name, slot);
  }

 protected:
  virtual void Reference(std::string_view name, ReferenceSlot& slot) = 0;
  virtual void References(std::string_view name, ReferenceListSlot& slot) = 0;
};

}  // namespace engine
