// Localization: the toolkit's dictionary of texts by key, one text per language, and the
// current language. Tables are merged in: a later table adds keys and languages and replaces
// the texts it has (an empty cell replaces nothing). A key's text falls back to the first
// language's when the current language has none, and to the key itself when the key is
// unknown (logged once per key). The current language is kept in the platform preferences
// under the plain key "Language" ("English" when absent), so it lasts from one run to the
// next; a change re-renders every active Localize at once and tells the listeners. A table
// merged in re-renders them too, so that labels shown before it was loaded catch up.
//
// Tables are comma-separated text: a header row whose first cell heads the key column and
// whose further cells name the languages, then one row per key. A cell may be quoted ("…",
// with "" for a quote) to hold commas or line breaks, and the two characters \n in a cell
// are a line break. Rows without a key and empty lines are skipped; missing cells are empty.
//
// One dictionary for the process; main thread only. Clear() empties it (tests, a restart).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gui {

class Localization {
 public:
  static constexpr std::string_view kLanguageKey = "Language";
  static constexpr std::string_view kDefaultLanguage = "English";

  // --- the dictionary
  // Merges a table; false (logged, nothing merged) when the text is not one.
  static bool LoadCsv(std::string_view text, std::string_view sourceName = "table");
  // Merges the text resource at the path ("CSV/Localization/LocalizationDynamic"); false
  // (logged) when it is missing or not a table.
  static bool LoadCsvResource(std::string_view path);
  static void Clear();
  // The languages of the tables loaded, in the order they first appeared.
  static const std::vector<std::string>& knownLanguages();
  static bool Exists(std::string_view key);
  // The key's text in the current language, or in the one named.
  static std::string Get(std::string_view key);
  static std::string Get(std::string_view key, std::string_view language);
  // The text with "{0}", "{1}", … replaced by the arguments; other braces stay as written.
  static std::string Format(std::string_view text, std::span<const std::string> arguments);

  // --- the current language
  static std::string language();
  // Stores the language; when it differs from the current one, re-renders every active
  // Localize and then calls the listeners.
  static void SetLanguage(std::string_view language);
  // A call after each change of language; the number returned removes it.
  static int AddListener(std::function<void()> listener);
  static void RemoveListener(int id);
};

}  // namespace gui
