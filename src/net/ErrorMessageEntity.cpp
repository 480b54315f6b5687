/*
 * Reads a refusal's body leniently, without throwing on malformed JSON, so that a failed request
 * can still be reported.
 */
#include "net/ErrorMessageEntity.h"

#include <nlohmann/json.hpp>

namespace {

std::string TextOf(const nlohmann::json& object, const char* name) {
  auto member = object.find(name);
  if (member == object.end()) return {};
  if (member->is_string()) return member->get<std::string>();
  // The number's JSON text is kept, so a code of 401 reads as "401".
  if (member->is_number()) return member->dump();
  return {};
}

}  // namespace

std::optional<ErrorMessageEntity> ErrorMessageEntity::FromJson(std::string_view body) {
  nlohmann::json value = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  // Arrays and bare values are rejected here, before the lookups by name.
  if (value.is_discarded() || !value.is_object()) return std::nullopt;
  return ErrorMessageEntity{TextOf(value, "code"), TextOf(value, "message")};
}
