// KibanaModelFields: how a text field of a report record becomes a JSON member and back, shared
// by the record types. Include only in their .cpp files: it pulls in the JSON library.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace KibanaModelFields {

inline void Write(nlohmann::json& json, const char* name, const std::string& value) { json[name] = value; }

inline void Write(nlohmann::json& json, const char* name, const std::optional<std::string>& value) {
  if (value)
    json[name] = *value;
  else
    json[name] = nullptr;
}

// A missing member or null leaves the field as it is; another type throws.
inline void Read(const nlohmann::json& json, const char* name, std::string& field) {
  auto member = json.find(name);
  if (member != json.end() && !member->is_null()) field = member->get<std::string>();
}

inline void Read(const nlohmann::json& json, const char* name, std::optional<std::string>& field) {
  auto member = json.find(name);
  if (member == json.end() || member->is_null())
    field.reset();
  else
    field = member->get<std::string>();
}

}  // namespace KibanaModelFields
