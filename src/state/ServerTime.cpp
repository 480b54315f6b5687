#include "state/ServerTime.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

int64_t Int64Member(const nlohmann::json& object, const char* name) {
  auto member = object.find(name);
  if (member == object.end()) throw ServerTime::FormatError(std::string("server time has no \"") + name + "\"");
  // The reader stores every non-negative integer as unsigned, so the top half needs a check.
  bool fits = member->is_number_integer() && (!member->is_number_unsigned() ||
                                              member->get<uint64_t>() <= uint64_t{std::numeric_limits<int64_t>::max()});
  if (!fits)
    throw ServerTime::FormatError(std::string("server time \"") + name +
                                  "\" is not a 64-bit integer: " + member->dump());
  return member->get<int64_t>();
}

}  // namespace

std::string ServerTime::toString() const {
  return nlohmann::json{{"timestamp", timestamp}, {"timestamp_milli", timestamp_milli}}.dump();
}

ServerTime ServerTime::FromJson(std::string_view json) {
  // With exceptions off, bad text yields a discarded value, tested next.
  nlohmann::json parsed = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object())
    throw FormatError("server time is not a JSON object: " + std::string(json));
  // Braces evaluate left to right, so a bad "timestamp" is reported first.
  return {Int64Member(parsed, "timestamp"), Int64Member(parsed, "timestamp_milli")};
}
