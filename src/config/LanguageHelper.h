// LanguageHelper: the device's system language and the two-letter language code that the
// login request and the event reports carry. On a phone the system tells the language; here
// it comes from a setting (the executable's --language) or the locale (LC_ALL, then LANG).
// System languages are named in English ("French", "Serbo-Croatian", "ChineseSimplified",
// "Unknown"). Main thread.
#pragma once

#include <string>
#include <string_view>

class LanguageHelper {
 public:
  // The setting when there is one, else the language of LC_ALL, else of LANG; "Unknown" when
  // neither names a language we know.
  static std::string SystemLanguage();
  // What SystemLanguage answers from now on, as a language name or a locale ("ja_JP.UTF-8");
  // empty: no setting.
  static void SetSystemLanguageSetting(std::string language);
  // The language of a locale name ("fr_CA.UTF-8" gives "French", "zh_CN" "ChineseSimplified",
  // "zh_TW" "ChineseTraditional", "zh" "Chinese"); "Unknown" for "C", "POSIX", empty or unknown.
  static std::string SystemLanguageOfLocale(std::string_view locale);

  // The code of the system language ("FR"); "EN" for any language without one.
  static std::string Get2LetterISOCodeFromSystemLanguage();
  static std::string TwoLetterCodeOf(std::string_view systemLanguage);
};
