/*
 * Converts between LanguagesType values and their names, using one table in both directions.
 */
#include "config/LanguagesType.h"

#include <array>

namespace {
// The order must match the enum's values, since the index is the value: French is 2 in both.
constexpr std::array<std::string_view, 4> kNames{"English", "German", "French", "Japanese"};
}

std::string_view LanguagesTypeText(LanguagesType language) {
  int index = static_cast<int>(language);
  if (index >= 0 && index < static_cast<int>(kNames.size())) return kNames[static_cast<size_t>(index)];
  if (language == LanguagesType::Max) return "Max";
  return "LanguagesType(unknown)";
}

std::optional<LanguagesType> LanguagesTypeFromText(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<LanguagesType>(i);
  return std::nullopt;
}
