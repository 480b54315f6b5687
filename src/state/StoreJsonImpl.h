// The definitions behind StoreJson<T> (state/StoreJson.h). Include it only in the .cpp that
// instantiates a stored type, never in a header: it pulls in the whole JSON library.
#pragma once

#include <exception>
#include <nlohmann/json.hpp>

#include "state/StoreJson.h"

template <class T>
std::string StoreJson<T>::Write(const T& value) {
  return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class T>
std::optional<T> StoreJson<T>::Read(std::string_view text) {
  // A reader that fails for any reason means "use the caller's default"; a type's own
  // from_json may throw whatever it likes.
  try {
    return nlohmann::json::parse(text).template get<T>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
