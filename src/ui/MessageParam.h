// MessageParam: one positional parameter of a bus message, boxed. It holds an enumeration value
// (keeping its own enum type), a boolean, a 64-bit integer, a text, or any other copyable object
// (a BigNumber travels as a copy, event arguments as a shared pointer), or nothing (null).
//
// Integers of every width are boxed as int64_t and texts (literals, views) as std::string, so a
// handler need not know how the sender spelled them; reading an integer as anything but int64_t,
// or a text as anything but std::string, does not compile. Reading another type than the one
// held throws MessageParamError naming both, so a sender and a handler that disagree fail loudly.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "ui/EventArgs.h"

// A parameter was read as a type it does not hold, or a position the message does not have.
class MessageParamError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace message_detail {
template <class T>
inline constexpr bool kIsEventArgsPointer = false;
template <class U>
inline constexpr bool kIsEventArgsPointer<std::shared_ptr<U>> = std::is_base_of_v<EventArgs, U>;
}  // namespace message_detail

class MessageParam {
 public:
  MessageParam() = default;
  MessageParam(std::nullptr_t) {}
  template <class T>
  requires(!std::is_same_v<std::remove_cvref_t<T>, MessageParam> &&
           !std::is_same_v<std::remove_cvref_t<T>, std::nullptr_t>) MessageParam(T&& value)
      : value_(Box(std::forward<T>(value))) {}

  bool IsNull() const { return !value_.has_value(); }
  template <class T>
  bool Is() const {
    return TryAs<T>() != nullptr;
  }
  // The value, or null when the box holds another type (or nothing).
  template <class T>
  const T* TryAs() const {
    CheckReadable<T>();
    return std::any_cast<T>(&value_);
  }
  // The value; MessageParamError when the box holds another type (or nothing).
  template <class T>
  const T& As() const {
    if (const T* value = TryAs<T>()) return *value;
    throw MessageParamError(Mismatch(typeid(T)));
  }

  const std::type_info& Type() const { return value_.type(); }
  // As people read it: "bool", "int64_t", "std::string", "EventArgs", "null", "WindowID".
  std::string TypeName() const { return TypeName(value_.type()); }
  static std::string TypeName(const std::type_info& type);
  // "holds bool, not int64_t": the core of every mismatch message.
  std::string Mismatch(const std::type_info& wanted) const;

 private:
  template <class T>
  static auto Box(T&& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool> || std::is_enum_v<V>) {
      return V(value);
    } else if constexpr (std::is_integral_v<V>) {
      return static_cast<int64_t>(value);
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
      return std::string(std::string_view(value));
    } else if constexpr (message_detail::kIsEventArgsPointer<V>) {
      return std::shared_ptr<const EventArgs>(std::forward<T>(value));
    } else {
      return V(std::forward<T>(value));
    }
  }

  template <class T>
  static constexpr void CheckReadable() {
    static_assert(!std::is_integral_v<T> || std::is_same_v<T, bool> || std::is_same_v<T, int64_t>,
                  "integer parameters are boxed as int64_t: read them with As<int64_t>()");
    static_assert(!std::is_convertible_v<T, std::string_view> || std::is_same_v<T, std::string>,
                  "text parameters are boxed as std::string: read them with As<std::string>()");
    static_assert(!message_detail::kIsEventArgsPointer<T> || std::is_same_v<T, std::shared_ptr<const EventArgs>>,
                  "event arguments are boxed as std::shared_ptr<const EventArgs>");
  }

  std::any value_;
};
