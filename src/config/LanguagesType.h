// LanguagesType: the four languages the game offers. A member's name is the language's name
// everywhere it appears: the translation table's header, the language list and the stored
// current language.
#pragma once

#include <optional>
#include <string_view>

enum class LanguagesType {
  English = 0,
  German = 1,
  French = 2,
  Japanese = 3,
  Max = 4,  // the count, not a language
};

// The member's name ("French"); "Max" for the count, "LanguagesType(unknown)" outside the list.
std::string_view LanguagesTypeText(LanguagesType language);
// The language of that name, letter for letter; nullopt for "Max" and any other text.
std::optional<LanguagesType> LanguagesTypeFromText(std::string_view name);
