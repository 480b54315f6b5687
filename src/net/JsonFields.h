// JsonFields: how the reply parsers of the request layer read JSON: a missing member or null
// keeps the field's default, a member of another kind is a ResponseFormatError naming it.
// Include only in .cpp files: it pulls in the JSON library.
#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "net/ResponseFormatError.h"

namespace JsonFields {

// The text parsed as a JSON object; `what` names the reply in the error.
inline nlohmann::json ParseObject(std::string_view text, std::string_view what) {
  nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) throw ResponseFormatError(std::string(what) + " is not JSON");
  if (!value.is_object()) throw ResponseFormatError(std::string(what) + " is not a JSON object");
  return value;
}

// The member when present and not null; null otherwise.
inline const nlohmann::json* Member(const nlohmann::json& object, const char* name) {
  auto member = object.find(name);
  if (member == object.end() || member->is_null()) return nullptr;
  return &*member;
}

inline void Read(const nlohmann::json& object, const char* name, std::string& field) {
  const nlohmann::json* member = Member(object, name);
  if (!member) return;
  if (!member->is_string()) throw ResponseFormatError(std::string("\"") + name + "\" is not text: " + member->dump());
  field = member->get<std::string>();
}

template <class Integer>
void Read(const nlohmann::json& object, const char* name, Integer& field) requires std::is_integral_v<Integer> {
  const nlohmann::json* member = Member(object, name);
  if (!member) return;
  bool fits = member->is_number_integer() &&
              (member->is_number_unsigned()
                   ? member->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<Integer>::max())
                   : member->get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<Integer>::min()) &&
                         member->get<int64_t>() <= static_cast<int64_t>(std::numeric_limits<Integer>::max()));
  if (!fits)
    throw ResponseFormatError(std::string("\"") + name + "\" is not a whole number of its range: " + member->dump());
  field = member->get<Integer>();
}

inline void Read(const nlohmann::json& object, const char* name, double& field) {
  const nlohmann::json* member = Member(object, name);
  if (!member) return;
  if (!member->is_number())
    throw ResponseFormatError(std::string("\"") + name + "\" is not a number: " + member->dump());
  field = member->get<double>();
}

inline std::string Dump(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace JsonFields
