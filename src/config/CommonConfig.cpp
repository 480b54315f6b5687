/*
 * Builds a CommonConfig from the text of one JSON object, checking the shape of what it reads.
 * FromJson parses the text once, then fetches each member by name through Text, Tokens or AdId,
 * which report a bad one through Reject. The first failure throws, and since the config is a local
 * returned at the very end, a caller gets either a complete object or none. Optional members that
 * are absent come back empty.
 */
#include "config/CommonConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Being noreturn, it lets the callers carry on after a failed check without an else branch.
[[noreturn]] void Reject(std::string_view name, std::string_view why) {
  throw CommonConfig::FormatError("CommonConfig \"" + std::string(name) + "\" " + std::string(why));
}

// `required` only governs absence: a null or a number is rejected even for an optional member,
// while an empty string passes even for a required one.
std::string Text(const Json& record, const char* name, bool required = true) {
  auto member = record.find(name);
  if (member == record.end()) {
    if (required) Reject(name, "is missing");
    return {};
  }
  if (!member->is_string()) Reject(name, "is not a string: " + member->dump());
  return member->get<std::string>();
}

// {"NAME": "token", ...}: application tokens are 12, event tokens 6 lowercase letters and digits.
std::map<std::string, std::string, std::less<>> Tokens(const Json& record, const char* name) {
  std::map<std::string, std::string, std::less<>> tokens;
  auto member = record.find(name);
  if (member == record.end()) return tokens;
  if (!member->is_object()) Reject(name, "is not an object of token names to tokens");
  for (const auto& [tokenName, token] : member->items()) {
    if (!token.is_string()) Reject(name, "has a token that is not a string: " + tokenName);
    std::string text = token.get<std::string>();
    // The name is compared exactly, so "app_token" would be held to six characters like an event
    // token.
    size_t length = tokenName == "APP_TOKEN" ? 12 : 6;
    bool shaped = text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
                    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
                  });
    if (!shaped) Reject(name, "has a malformed token for " + tokenName);
    tokens.emplace(tokenName, std::move(text));
  }
  return tokens;
}

// True for an empty text as well, so the caller has to check the length itself.
bool IsLowerHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// An ad id: a letter, then `hexDigits` lowercase hex digits (the key is hex digits only).
std::string AdId(const Json& record, const char* name, size_t hexDigits, bool leadingLetter = true) {
  std::string text = Text(record, name, /*required=*/false);
  // An absent id and an empty one are treated alike. Returning here also keeps front() below from
  // being called on an empty string.
  if (text.empty()) return text;
  std::string_view digits = text;
  if (leadingLetter) {
    char first = text.front();
    if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')))
      Reject(name, "does not begin with a letter");
    digits.remove_prefix(1);
  }
  // The letter is already cut off, so an id with `hexDigits` 13 is 14 characters long in all.
  if (digits.size() != hexDigits || !IsLowerHex(digits))
    Reject(name, "is not " + std::string(leadingLetter ? "a letter and " : "") + std::to_string(hexDigits) +
                     " lowercase hex digits");
  return text;
}

// '=' is left out on purpose: padding is accepted only where the caller looks for it.
bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

CommonConfig CommonConfig::FromJson(std::string_view json) {
  // With exceptions off, malformed text yields a discarded value, which becomes the same
  // FormatError as a document that isn't an object.
  Json record = Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (record.is_discarded() || !record.is_object()) throw FormatError("CommonConfig is not a JSON object");
  CommonConfig config;
  config.AnalyticsAndroidAppKey = Text(record, "AnalyticsAndroidAppKey");
  config.AnalyticsIOSAppKey = Text(record, "AnalyticsIOSAppKey");
  config.AnalyticsChannel = Text(record, "AnalyticsChannel", /*required=*/false);
  config.AttributionAndroidTokens = Tokens(record, "AttributionAndroidTokens");
  config.AttributionIOSTokens = Tokens(record, "AttributionIOSTokens");
  config.AdAppId = AdId(record, "AdAppId", 13);
  config.AdAppKey = AdId(record, "AdAppKey", 32, /*leadingLetter=*/false);
  config.AdVideoPlacementId = AdId(record, "AdVideoPlacementId", 13);
  config.AdInterstitialPlacementId = AdId(record, "AdInterstitialPlacementId", 13);
  config.AdBannerPlacementId = AdId(record, "AdBannerPlacementId", 13);
  // Checked here so that a bad edit shows at start, not as every stored value failing to open.
  config.sKEY = Text(record, "sKEY");
  // The bounds shut out the space, control characters, DEL and every byte of a non-ASCII
  // character, whether char is signed or not.
  if (config.sKEY.size() != 32 ||
      !std::all_of(config.sKEY.begin(), config.sKEY.end(), [](char c) { return c > ' ' && c < 0x7F; }))
    Reject("sKEY", "is not 32 printable ASCII characters");
  // The length is tested first, which keeps end() - 2 inside the string. The 22 letters carry 132
  // bits, 128 of them for the 16 bytes.
  config.sIV = Text(record, "sIV");
  // 22 letters and "==" are exactly 16 bytes.
  if (config.sIV.size() != 24 || !config.sIV.ends_with("==") ||
      !std::all_of(config.sIV.begin(), config.sIV.end() - 2, IsBase64Letter))
    Reject("sIV", "is not 24 characters of Base64 holding 16 bytes");
  return config;
}
