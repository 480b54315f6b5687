// OptionChecks: the checks of the game's option values, as the command line's parser calls them:
// each gives back an empty text for a good value, else what is wrong with it, in a person's words
// ("expected android or editor, got 'ios'"). The parsers convert a value once it has passed.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Application.h"

namespace OptionChecks {

using Check = std::function<std::string(const std::string&)>;

std::string Quoted(const std::string& text);

// "540x960" → width, height, each 100 to 8192.
bool ParseWindowSize(const std::string& text, int& width, int& height);
// android or editor, in any case.
std::optional<engine::RuntimePlatform> ParsePlatform(std::string text);

// Seconds from low to high; range names them the way a person would ("from 0.0001 to 10").
Check SecondsBetween(double low, double high, const std::string& range);
std::string CheckWindow(const std::string& text);
std::string CheckPlatform(const std::string& text);
std::string CheckServer(const std::string& text);   // HOST:PORT, the port 1 to 65535
std::string CheckCountry(const std::string& text);  // two letters
std::string CheckLanguage(const std::string& text);
std::string CheckAds(const std::string& text);     // an ad network mode
std::string CheckScript(const std::string& text);  // an existing file

}  // namespace OptionChecks
