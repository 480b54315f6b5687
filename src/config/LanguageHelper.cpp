#include "config/LanguageHelper.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace {

// The string is built on first use, so it is ready even when called while other statics are being
// initialised.
std::string& Setting() {
  static std::string setting;
  return setting;
}

// ISO 639 locale codes, including the old and alternative spellings phones still report.
constexpr std::pair<std::string_view, std::string_view> kLocaleCodes[] = {
    {"af", "Afrikaans"},      {"ar", "Arabic"},         {"eu", "Basque"},         {"be", "Belarusian"},
    {"bg", "Bulgarian"},      {"ca", "Catalan"},        {"cs", "Czech"},          {"da", "Danish"},
    {"nl", "Dutch"},          {"en", "English"},        {"et", "Estonian"},       {"fo", "Faroese"},
    {"fi", "Finnish"},        {"fr", "French"},         {"de", "German"},         {"el", "Greek"},
    {"he", "Hebrew"},         {"iw", "Hebrew"},         {"is", "Icelandic"},      {"id", "Indonesian"},
    {"in", "Indonesian"},     {"it", "Italian"},        {"ja", "Japanese"},       {"ko", "Korean"},
    {"lv", "Latvian"},        {"lt", "Lithuanian"},     {"no", "Norwegian"},      {"nb", "Norwegian"},
    {"nn", "Norwegian"},      {"pl", "Polish"},         {"pt", "Portuguese"},     {"ro", "Romanian"},
    {"ru", "Russian"},        {"sh", "Serbo-Croatian"}, {"sr", "Serbo-Croatian"}, {"hr", "Serbo-Croatian"},
    {"bs", "Serbo-Croatian"}, {"sk", "Slovak"},         {"sl", "Slovenian"},      {"es", "Spanish"},
    {"sv", "Swedish"},        {"th", "Thai"},           {"tr", "Turkish"},        {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},     {"hu", "Hungarian"},
};

constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
    {"Afrikaans", "AF"},      {"Arabic", "AR"},   {"Basque", "EU"},     {"Belarusian", "BY"}, {"Bulgarian", "BG"},
    {"Catalan", "CA"},        {"Chinese", "ZH"},  {"Czech", "CS"},      {"Danish", "DA"},     {"Dutch", "NL"},
    {"English", "EN"},        {"Estonian", "ET"}, {"Faroese", "FO"},    {"Finnish", "FI"},    {"French", "FR"},
    {"German", "DE"},         {"Greek", "EL"},    {"Hebrew", "IW"},     {"Icelandic", "IS"},  {"Indonesian", "IN"},
    {"Italian", "IT"},        {"Japanese", "JA"}, {"Korean", "KO"},     {"Latvian", "LV"},    {"Lithuanian", "LT"},
    {"Norwegian", "NO"},      {"Polish", "PL"},   {"Portuguese", "PT"}, {"Romanian", "RO"},   {"Russian", "RU"},
    {"Serbo-Croatian", "SH"}, {"Slovak", "SK"},   {"Slovenian", "SL"},  {"Spanish", "ES"},    {"Swedish", "SV"},
    {"Thai", "TH"},           {"Turkish", "TR"},  {"Ukrainian", "UK"},  {"Vietnamese", "VI"},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char above 0x7F may be.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool IsLanguageName(std::string_view text) {
  // These names have no entry in kCodes and are tested apart; without this, a setting of
  // "Hungarian" would be read as a locale and give "Unknown".
  if (text == "ChineseSimplified" || text == "ChineseTraditional" || text == "Hungarian") return true;
  return std::any_of(std::begin(kCodes), std::end(kCodes), [&](const auto& entry) { return entry.first == text; });
}

std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? LanguageHelper::SystemLanguageOfLocale(value) : "Unknown";
}

}  // namespace

std::string LanguageHelper::SystemLanguage() {
  if (!Setting().empty()) return IsLanguageName(Setting()) ? Setting() : SystemLanguageOfLocale(Setting());
  // An empty or "C" LC_ALL does not override LANG, as with the C library's own lookup.
  std::string language = FromEnvironment("LC_ALL");
  return language != "Unknown" ? language : FromEnvironment("LANG");
}

void LanguageHelper::SetSystemLanguageSetting(std::string language) { Setting() = std::move(language); }

std::string LanguageHelper::SystemLanguageOfLocale(std::string_view locale) {
  // For "zh_TW.UTF-8" the cut at the dot leaves "zh_TW", the separator is at 2, and "zh" with "tw"
  // gives ChineseTraditional. When nothing is found, npos makes substr keep the whole text.
  std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  size_t separator = name.find_first_of("_-");
  std::string language = Lower(name.substr(0, separator));
  std::string territory = separator == std::string_view::npos ? "" : Lower(name.substr(separator + 1));
  if (language == "zh") {
    if (territory == "cn" || territory == "sg" || territory == "hans") return "ChineseSimplified";
    if (territory == "tw" || territory == "hk" || territory == "mo" || territory == "hant") return "ChineseTraditional";
    return "Chinese";
  }
  for (const auto& [code, languageName] : kLocaleCodes)
    if (code == language) return std::string(languageName);
  return "Unknown";
}

std::string LanguageHelper::Get2LetterISOCodeFromSystemLanguage() { return TwoLetterCodeOf(SystemLanguage()); }

// The match is exact and case-sensitive; a name not in the table, "Unknown" included, gives EN.
std::string LanguageHelper::TwoLetterCodeOf(std::string_view systemLanguage) {
  for (const auto& [languageName, code] : kCodes)
    if (languageName == systemLanguage) return std::string(code);
  return "EN";
}
