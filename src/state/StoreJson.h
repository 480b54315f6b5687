// StoreJson<T>: how the preference store turns a complex value (a list, a record, a big number)
// into JSON text and back, declared without the JSON library so that this header stays light.
// The member definitions are in state/StoreJsonImpl.h (nlohmann/json, with the type's to_json
// and from_json found by argument-dependent lookup). One .cpp per stored type includes it and
// instantiates the type once:
//
//     #include "state/StoreJsonImpl.h"
//     void to_json(nlohmann::json& json, const BigNumber& value) { ... }
//     void from_json(const nlohmann::json& json, BigNumber& value) { ... }
//     template struct StoreJson<BigNumber>;
//
// A type used with the store but never instantiated fails at link time, naming StoreJson<T>.
// CustomPlayerPrefes.cpp already instantiates std::vector of std::string, int32_t, int64_t, double.
#pragma once

#include <optional>
#include <string>
#include <string_view>

template <class T>
struct StoreJson {
  // The value's JSON text; string bytes that are not UTF-8 are written as U+FFFD.
  static std::string Write(const T& value);
  // The value read back; nullopt when the text is not JSON or not a T, whatever the reason.
  static std::optional<T> Read(std::string_view text);
};
