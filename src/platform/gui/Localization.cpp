/*
 * Turns comma-separated tables into one process-wide dictionary and answers text lookups from it.
 * A table's text is first cut into rows of cells and checked, and only then merged, so a rejected
 * table leaves the dictionary as it was. Lookups combine the dictionary with the current language,
 * which comes from the engine's preferences while an engine runs and from a field of the
 * dictionary otherwise. Merging a table or changing the language renders the active Localize
 * components again; only a change of language also calls the listeners.
 */
#include "platform/gui/Localization.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/gui/Localize.h"

namespace gui {

namespace {

struct Dictionary {
  // A language's position here is its index into every key's texts, so names are only appended
  // until Clear empties both together.
  std::vector<std::string> languages;
  // One text per language, by the language's index; shorter when a language came later.
  std::map<std::string, std::vector<std::string>, std::less<>> texts;
  std::set<std::string, std::less<>> reportedMissing;
  std::vector<std::pair<int, std::function<void()>>> listeners;
  int nextListener = 1;
  // The language while no engine (and so no preferences) is running.
  std::string detachedLanguage{Localization::kDefaultLanguage};
};

Dictionary& Shared() {
  static Dictionary dictionary;
  return dictionary;
}

using Rows = std::vector<std::vector<std::string>>;

// The search resumes just after the line break put in, because two characters have become one.
std::string Unescaped(std::string cell) {
  for (size_t at = cell.find("\\n"); at != std::string::npos; at = cell.find("\\n", at + 1)) cell.replace(at, 2, "\n");
  return cell;
}

// Rows of cells; empty when a quoted cell is never closed (its first line in `error`).
std::optional<Rows> ParseRows(std::string_view text, std::string& error) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Rows rows;
  std::vector<std::string> row;
  std::string cell;
  // A quote opens a quoted cell only as the cell's first character; in 5" tall it is ordinary
  // text.
  bool atCellStart = true;
  int line = 1;
  auto endCell = [&] {
    row.push_back(Unescaped(std::move(cell)));
    cell.clear();
    atCellStart = true;
  };
  // A blank line arrives as one empty cell and is dropped, while a line of only commas has several
  // cells and is kept.
  auto endRow = [&] {
    endCell();
    if (row.size() > 1 || !row[0].empty()) rows.push_back(std::move(row));
    row.clear();
  };
  // No increment here: each branch moves i past what it consumed.
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    if (atCellStart && c == '"') {
      int opened = line;
      for (++i;; ++i) {
        if (i >= text.size()) {
          error = "line " + std::to_string(opened) + ": a quoted cell is not closed";
          return std::nullopt;
        }
        // The doubled quote has to be tested before the single one, or it would close the cell: "a
        // ""b""" reads as a "b".
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
          cell += '"', ++i;
        } else if (text[i] == '"') {
          ++i;
          break;
        } else if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
          continue;  // the \n that follows is kept
        } else {
          line += text[i] == '\n' ? 1 : 0;
          cell += text[i];
        }
      }
      atCellStart = false;
    } else if (c == ',') {
      endCell();
      ++i;
    } else if (c == '\r' || c == '\n') {
      endRow();
      i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
      ++line;
    } else {
      cell += c;
      atCellStart = false;
      ++i;
    }
  }
  // The last line may lack a line break; after a final line break both are empty and no extra row
  // is made.
  if (!row.empty() || !cell.empty()) endRow();
  return rows;
}

void RenderActiveLabels() {
  if (engine::Engine* engine = engine::Engine::TryCurrent())
    for (Localize* localize : engine->FindObjectsOfType<Localize>())
      if (localize->isActiveAndEnabled()) localize->Render();
}

int LanguageIndex(const Dictionary& d, std::string_view language) {
  auto it = std::find(d.languages.begin(), d.languages.end(), language);
  return it == d.languages.end() ? -1 : static_cast<int>(it - d.languages.begin());
}

// Null covers three cases alike: an unknown language (-1), a key whose texts are shorter than the
// language list, and an empty text.
const std::string* TextAt(const std::vector<std::string>& texts, int index) {
  if (index < 0 || static_cast<size_t>(index) >= texts.size() || texts[static_cast<size_t>(index)].empty())
    return nullptr;
  return &texts[static_cast<size_t>(index)];
}

}  // namespace

// --- the dictionary

bool Localization::LoadCsv(std::string_view text, std::string_view sourceName) {
  std::string error;
  std::optional<Rows> rows = ParseRows(text, error);
  // A failed parse has already set the error, so past the next check the rows exist and the header
  // has at least two cells.
  if (rows && (rows->empty() || rows->front().size() < 2)) error = "the header row names no language";
  if (!error.empty()) {
    engine::Log::Error("localization ", sourceName, " not loaded: ", error);
    return false;
  }

  Dictionary& d = Shared();
  const std::vector<std::string>& header = rows->front();
  // Maps table columns to dictionary languages, -1 for columns to ignore. With an empty
  // dictionary, the header KEY,English,,French gives -1, 0, -1, 1.
  std::vector<int> languageOfColumn(header.size(), -1);
  for (size_t column = 1; column < header.size(); ++column) {
    std::string name = engine::Text::Trimmed(header[column], engine::Text::kSpaceAndTab);
    if (name.empty()) continue;
    int index = LanguageIndex(d, name);
    if (index < 0) {
      index = static_cast<int>(d.languages.size());
      d.languages.push_back(std::move(name));
    }
    languageOfColumn[column] = index;
  }
  for (size_t r = 1; r < rows->size(); ++r) {
    std::vector<std::string>& row = (*rows)[r];
    if (row[0].empty()) continue;
    // The entry is made even if all the row's texts are empty; Exists is then true and Get returns
    // the key without a warning.
    std::vector<std::string>& texts = d.texts[row[0]];
    texts.resize(d.languages.size());
    for (size_t column = 1; column < row.size() && column < header.size(); ++column)
      if (languageOfColumn[column] >= 0 && !row[column].empty())
        texts[static_cast<size_t>(languageOfColumn[column])] = std::move(row[column]);
  }
  RenderActiveLabels();
  return true;
}

bool Localization::LoadCsvResource(std::string_view path) {
  std::shared_ptr<const engine::TextAsset> table = engine::Resources::LoadFromCurrent<engine::TextAsset>(path);
  if (!table) {
    engine::Log::Error("localization table ", path, " not found");
    return false;
  }
  return LoadCsv(table->text(), path);
}

// Listeners and the current language stay, and labels already shown are not rendered again.
void Localization::Clear() {
  Dictionary& d = Shared();
  d.languages.clear();
  d.texts.clear();
  d.reportedMissing.clear();
}

const std::vector<std::string>& Localization::knownLanguages() { return Shared().languages; }

bool Localization::Exists(std::string_view key) { return Shared().texts.contains(key); }

std::string Localization::Get(std::string_view key) { return Get(key, language()); }

std::string Localization::Get(std::string_view key, std::string_view language) {
  Dictionary& d = Shared();
  auto it = d.texts.find(key);
  if (it == d.texts.end()) {
    if (d.reportedMissing.emplace(key).second) engine::Log::Warning("localization key not found: ", key);
    return std::string(key);
  }
  const std::vector<std::string>& texts = it->second;
  if (const std::string* text = TextAt(texts, LanguageIndex(d, language))) return *text;
  // Takes the first language, in loading order, that has a non-empty text for the key.
  for (size_t i = 0; i < texts.size(); ++i)
    if (const std::string* text = TextAt(texts, static_cast<int>(i))) return *text;
  return std::string(key);
}

// One pass over the text, so braces inside an inserted argument are not expanded: {0}/{1} with 3
// and 10 gives 3/10.
std::string Localization::Format(std::string_view text, std::span<const std::string> arguments) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    size_t close = text[i] == '{' ? text.find('}', i + 1) : std::string_view::npos;
    std::string_view digits = close == std::string_view::npos ? std::string_view{} : text.substr(i + 1, close - i - 1);
    // At most three digits, which keeps the number well within what stoi can convert.
    bool isIndex = !digits.empty() && digits.size() < 4 &&
                   std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The argument count stands for "no such argument", so the brace is copied as written.
    size_t index = isIndex ? static_cast<size_t>(std::stoi(std::string(digits))) : arguments.size();
    if (index < arguments.size()) {
      out += arguments[index];
      i = close;
    } else {
      out += text[i];
    }
  }
  return out;
}

// --- the current language

std::string Localization::language() {
  if (engine::Engine* engine = engine::Engine::TryCurrent()) {
    std::string stored = engine->Prefs().GetString(kLanguageKey);
    return stored.empty() ? std::string(kDefaultLanguage) : stored;
  }
  return Shared().detachedLanguage;
}

void Localization::SetLanguage(std::string_view language) {
  std::string before = Localization::language();
  Dictionary& d = Shared();
  // Written even while an engine runs, so the choice still holds once there is none.
  d.detachedLanguage = language;
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (engine) engine->Prefs().SetString(kLanguageKey, language);
  // Compares the languages in effect: with an engine running in English, storing an empty name
  // changes nothing, as language() reads it as the default.
  if (before == Localization::language()) return;

  RenderActiveLabels();
  // A copy: a listener may add or remove listeners.
  std::vector<std::pair<int, std::function<void()>>> listeners = d.listeners;
  // Because of the copy, a listener removed during this round is still called, and one added waits
  // for the next change.
  for (const auto& [id, listener] : listeners) listener();
}

int Localization::AddListener(std::function<void()> listener) {
  Dictionary& d = Shared();
  d.listeners.emplace_back(d.nextListener, std::move(listener));
  // Numbers start at 1 and are not reused, even after Clear.
  return d.nextListener++;
}

void Localization::RemoveListener(int id) {
  std::erase_if(Shared().listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace gui
