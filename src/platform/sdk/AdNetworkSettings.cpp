/*
 * Turns JSON text into checked simulator settings. The parse starts from a copy of the base,
 * overwrites the members it finds one by one, and returns the copy only when all have passed, so a
 * throw midway leaves the caller's settings as they were. Members with other names are ignored.
 */
#include "platform/sdk/AdNetworkSettings.h"

#include <nlohmann/json.hpp>

namespace sdk {
namespace {

using Json = nlohmann::json;

// Never returns, so callers may use a value straight after the check that guards it. A zero video
// length reads: AdNetwork "videoSeconds" is not positive.
[[noreturn]] void Reject(std::string_view name, std::string_view why) {
  throw AdNetworkSettings::FormatError("AdNetwork \"" + std::string(name) + "\" " + std::string(why));
}

// An absent member leaves the field at its base value; null counts as present and is rejected as
// not a number.
void ReadSeconds(const Json& record, const char* name, double& field, bool allowZero = true) {
  auto member = record.find(name);
  if (member == record.end()) return;
  if (!member->is_number()) Reject(name, "is not a number");
  double value = member->get<double>();
  if (value < 0 || (!allowZero && value == 0)) Reject(name, allowZero ? "is negative" : "is not positive");
  field = value;
}

}  // namespace

// Compares against AdNetworkModeText, so each spelling lives in one place; the match is
// case-sensitive. A new mode must be added to this list as well as to the switch.
std::optional<AdNetworkMode> ParseAdNetworkMode(std::string_view text) {
  for (AdNetworkMode mode :
       {AdNetworkMode::Normal, AdNetworkMode::Instant, AdNetworkMode::None, AdNetworkMode::Failing})
    if (AdNetworkModeText(mode) == text) return mode;
  return std::nullopt;
}

std::string_view AdNetworkModeText(AdNetworkMode mode) {
  switch (mode) {
    case AdNetworkMode::Normal: return "normal";
    case AdNetworkMode::Instant: return "instant";
    case AdNetworkMode::None: return "none";
    case AdNetworkMode::Failing: return "failing";
  }
  return "normal";
}

AdNetworkSettings AdNetworkSettings::FromJson(std::string_view json) { return FromJson(json, AdNetworkSettings{}); }

AdNetworkSettings AdNetworkSettings::FromJson(std::string_view json, const AdNetworkSettings& base) {
  // With exceptions off, a syntax error yields a discarded value, which becomes the same
  // FormatError as a non-object.
  Json record = Json::parse(json, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (record.is_discarded() || !record.is_object()) throw FormatError("AdNetwork settings are not a JSON object");
  AdNetworkSettings settings = base;
  if (auto member = record.find("mode"); member != record.end()) {
    auto mode = member->is_string() ? ParseAdNetworkMode(member->get<std::string>()) : std::nullopt;
    if (!mode) Reject("mode", "is not one of normal, instant, none, failing");
    settings.mode = *mode;
  }
  if (auto member = record.find("fillRate"); member != record.end()) {
    if (!member->is_number() || member->get<double>() < 0 || member->get<double>() > 1)
      Reject("fillRate", "is not a number from 0 to 1");
    settings.fillRate = member->get<double>();
  }
  ReadSeconds(record, "loadLatencySeconds", settings.loadLatencySeconds);
  ReadSeconds(record, "videoSeconds", settings.videoSeconds, /*allowZero=*/false);
  ReadSeconds(record, "bannerRefreshSeconds", settings.bannerRefreshSeconds);
  if (auto member = record.find("networkIds"); member != record.end()) {
    if (!member->is_array() || member->empty()) Reject("networkIds", "is not a list of network numbers");
    // The list replaces the base's instead of extending it: [5] over {1, 3, 7} gives {5}.
    settings.networkIds.clear();
    for (const Json& id : *member) {
      if (!id.is_number_integer() || id.get<int>() <= 0)
        Reject("networkIds", "holds a value that is not a positive whole number");
      settings.networkIds.push_back(id.get<int>());
    }
  }
  if (auto member = record.find("seed"); member != record.end()) {
    if (!member->is_number_unsigned()) Reject("seed", "is not a whole number of 0 or more");
    settings.seed = member->get<unsigned>();
  }
  return settings;
}

}  // namespace sdk
