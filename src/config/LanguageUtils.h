// LanguageUtils: the first-start language choice. On the first start of an installation the
// game follows the device's system language once (French, Japanese and German have texts of
// their own; every other language starts in English); afterwards only the player changes it.
#pragma once

#include "config/LanguagesType.h"

class LanguageUtils {
 public:
  // Sends ChangeLanguageAction with the system language's game language and sets
  // IsInitLanguage; nothing when IsInitLanguage is already set.
  static void SetLanguage();
  // The game language for a system language name (LanguageHelper's names).
  static LanguagesType LanguageOfSystemLanguage(std::string_view systemLanguage);
};
