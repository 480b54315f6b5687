// The definitions behind StoreJson<T> (state/StoreJson.h). Include it only in the .cpp that
// instantiates a stored type, never in a header: it pulls in the whole JSON library.
#pragma once

#include <cstdint>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <vector>

#include "state/StoreJson.h"

namespace store_json_detail {

template <class T>
struct IntegerList : std::false_type {};
template <class I>
struct IntegerList<std::vector<I>> : std::bool_constant<std::is_integral_v<I> && !std::is_same_v<I, bool>> {};

// The library casts a JSON float to an integer without a range check (undefined behaviour for
// 3e46), and a stored value can decrypt to anything: integer lists take whole numbers in range
// only, anything else reads as no list.
template <class List>
std::optional<List> ReadIntegerList(const nlohmann::json& root) {
  using I = typename List::value_type;
  if (!root.is_array()) return std::nullopt;
  List list;
  list.reserve(root.size());
  for (const nlohmann::json& item : root) {
    if (!item.is_number_integer()) return std::nullopt;
    if (item.is_number_unsigned()) {
      uint64_t value = item.get<uint64_t>();
      if (value > static_cast<uint64_t>(std::numeric_limits<I>::max())) return std::nullopt;
      list.push_back(static_cast<I>(value));
    } else {
      int64_t value = item.get<int64_t>();
      if (value < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
          value > static_cast<int64_t>(std::numeric_limits<I>::max()))
        return std::nullopt;
      list.push_back(static_cast<I>(value));
    }
  }
  return list;
}

}  // namespace store_json_detail

template <class T>
std::string StoreJson<T>::Write(const T& value) {
  return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class T>
std::optional<T> StoreJson<T>::Read(std::string_view text) {
  // A reader that fails for any reason means "use the caller's default"; a type's own
  // from_json may throw whatever it likes.
  try {
    nlohmann::json root = nlohmann::json::parse(text);
    if constexpr (store_json_detail::IntegerList<T>::value) {
      return store_json_detail::ReadIntegerList<T>(root);
    } else {
      return root.template get<T>();
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
