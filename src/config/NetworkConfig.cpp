/*
 * Parses the JSON text of the network record into a NetworkConfig, checking each member as it is
 * copied. FromJson pulls members through small typed helpers, and these report a bad one through
 * Reject, which throws FormatError naming the member. The first problem ends the parse, so a
 * caller gets a complete config or an exception, never a half-filled one.
 */
#include "config/NetworkConfig.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

[[noreturn]] void Reject(std::string_view name, std::string_view why) {
  throw NetworkConfig::FormatError("NetworkConfig \"" + std::string(name) + "\" " + std::string(why));
}

// The reference points into record, so it must not outlive it.
const Json& Member(const Json& record, const char* name) {
  auto member = record.find(name);
  if (member == record.end()) Reject(name, "is missing");
  return *member;
}

std::string Text(const Json& record, const char* name) {
  const Json& member = Member(record, name);
  if (!member.is_string()) Reject(name, "is not a string: " + member.dump());
  return member.get<std::string>();
}

// Only absence is tolerated: a member that is present but null or a number still goes through Text
// and is rejected.
std::string OptionalText(const Json& record, const char* name) {
  return record.contains(name) ? Text(record, name) : std::string();
}

// The type test looks at how the number was written: 30 is an integer, while 30.0 is parsed as
// floating point and is rejected, as is the string "30".
int64_t Integer(const Json& record, const char* name, int64_t low, int64_t high) {
  const Json& member = Member(record, name);
  bool fits = member.is_number_integer() &&
              (member.is_number_unsigned() ? member.get<uint64_t>() <= uint64_t(high)
                                           : member.get<int64_t>() >= low && member.get<int64_t>() <= high);
  if (!fits)
    Reject(name,
           "is not a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ": " + member.dump());
  return member.get<int64_t>();
}

// A scheme or a path in a host would end up twice in every URL built from it.
std::string Host(std::string host, std::string_view name) {
  if (host.empty()) Reject(name, "is empty");
  if (host.find('/') != std::string::npos) Reject(name, "is not a bare host (no scheme, no path): " + host);
  return host;
}

}  // namespace

NetworkConfig NetworkConfig::FromJson(std::string_view json) {
  // With exceptions off, malformed text gives a discarded value instead of a library exception, so
  // bad syntax and a non-object root both end in FormatError, the one type NetworkConfigLoader
  // catches.
  Json record = Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (record.is_discarded() || !record.is_object()) throw FormatError("NetworkConfig is not a JSON object");
  NetworkConfig config;
  config.DevServerDomain = Host(Text(record, "DevServerDomain"), "DevServerDomain");
  config.ProServerDomain = Host(Text(record, "ProServerDomain"), "ProServerDomain");
  // The list itself is required but may be empty; its order is kept and duplicates are not
  // removed.
  const Json& backups = Member(record, "ProServerDomainBackUp");
  if (!backups.is_array()) Reject("ProServerDomainBackUp", "is not a list");
  for (const Json& host : backups) {
    if (!host.is_string()) Reject("ProServerDomainBackUp", "holds a non-string: " + host.dump());
    config.ProServerDomainBackUp.push_back(Host(host.get<std::string>(), "ProServerDomainBackUp"));
  }
  // The upper bound is the largest uint8_t, so the cast cannot wrap: 256 is refused rather than
  // stored as 0.
  config.MaxConnectionPerServer = static_cast<uint8_t>(Integer(record, "MaxConnectionPerServer", 1, 255));
  config.RequestTimeout =
      static_cast<int32_t>(Integer(record, "RequestTimeout", 1, std::numeric_limits<int32_t>::max()));
  config.ConnectionTimeout =
      static_cast<int32_t>(Integer(record, "ConnectionTimeout", 1, std::numeric_limits<int32_t>::max()));
  config.ApplicationId = Text(record, "ApplicationId");
  if (config.ApplicationId.empty()) Reject("ApplicationId", "is empty");
  config.SecretKey = Text(record, "SecretKey");
  if (config.SecretKey.empty()) Reject("SecretKey", "is empty");
  config.IOSClientName = OptionalText(record, "IOSClientName");
  config.AnClientName = OptionalText(record, "AnClientName");
  config.EditorClientName = OptionalText(record, "EditorClientName");
  return config;
}
