/*
 * Judges the texts of options before they are converted: a check returns an empty string to
 * accept, or the complaint to print. The window and platform checks call the same parsers that the
 * command line uses for converting afterwards, so a text that passes also converts.
 */
#include "OptionChecks.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/sdk/AdNetworkSettings.h"

namespace OptionChecks {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The outputs may already be changed when this returns false, so use them only after true.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  try {
    size_t used = 0;
    width = std::stoi(text.substr(0, x), &used);
    // stoi stops at the first character that is no digit, so the count must cover the whole part:
    // in "540px960" it reads 3 of the 4 characters before the x.
    if (used != x) return false;
    height = std::stoi(text.substr(x + 1), &used);
    if (used != text.size() - x - 1) return false;
  } catch (const std::exception&) {
    // stoi throws when there is no number or it does not fit an int.
    return false;
  }
  return width >= 100 && height >= 100 && width <= 8192 && height <= 8192;
}

std::optional<engine::RuntimePlatform> ParsePlatform(std::string text) {
  // Case does not matter, so "Android" passes; the unsigned char keeps negative values from
  // tolower.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  if (text == "android") return engine::RuntimePlatform::Android;
  if (text == "editor") return engine::RuntimePlatform::Editor;
  return std::nullopt;
}

Check SecondsBetween(double low, double high, const std::string& range) {
  // Captures copies, because the check runs during parsing, after the arguments of this call are
  // gone.
  return [=](const std::string& text) -> std::string {
    try {
      size_t used = 0;
      double value = std::stod(text, &used);
      // Both bounds are inclusive. "nan" parses but fails the comparisons, and so gets the message
      // below.
      if (used == text.size() && value >= low && value <= high) return {};
    } catch (const std::exception&) {
    }
    return "expected seconds, " + range + ", got " + Quoted(text);
  };
}

std::string CheckWindow(const std::string& text) {
  int width = 0, height = 0;
  return ParseWindowSize(text, width, height) ? std::string()
                                              : "expected WxH between 100x100 and 8192x8192, got " + Quoted(text);
}

std::string CheckPlatform(const std::string& text) {
  return ParsePlatform(text) ? std::string() : "expected android or editor, got " + Quoted(text);
}

std::string CheckServer(const std::string& text) {
  // The last colon splits off the port, so the host may contain colons itself.
  auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return "expected HOST:PORT, got " + Quoted(text);
  const std::string port = text.substr(colon + 1);
  // At most five digits keep the number, 99999 at the largest, within what stoi can return; the
  // test below calls stoi only when this holds.
  bool digits = !port.empty() && port.size() <= 5 &&
                std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); });
  if (!digits || std::stoi(port) < 1 || std::stoi(port) > 65535)
    return "the port of " + Quoted(text) + " is not 1 to 65535";
  return {};
}

std::string CheckCountry(const std::string& text) {
  bool letters =
      text.size() == 2 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
  return letters ? std::string() : "expected a two-letter country code, got " + Quoted(text);
}

// An unknown name passes here and leads only to a warning in GameRunner::SimulateDevice.
std::string CheckLanguage(const std::string& text) {
  return text.empty() ? "expected a language name or a locale, got an empty text" : std::string();
}

std::string CheckAds(const std::string& text) {
  return sdk::ParseAdNetworkMode(text) ? std::string()
                                       : "expected normal, instant, none or failing, got " + Quoted(text);
}

std::string CheckScript(const std::string& text) {
  // A folder is refused as well. The commands inside are read later, by GameRunner::LoadScript.
  return std::filesystem::is_regular_file(text) ? std::string() : "no such file: " + Quoted(text);
}

}  // namespace OptionChecks
