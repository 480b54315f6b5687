// Every text key a template under assets/ carries on a Localize component has a text in each of
// the four languages of the shipped translation table. The templates are found by scanning the
// folders, so windows and prefabs added later are checked without touching this file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::vector<std::string> kLanguages{"English", "German", "French", "Japanese"};

struct TemplateKey {
  std::string where;  // template file and object path
  std::string key;
};

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Rows of comma-separated text as the toolkit reads it: quoted cells may hold commas, line
// breaks and "" for a quote.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows(1);
  std::string cell;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
        cell += text[++i];
      else if (c == '"')
        quoted = false;
      else
        cell += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(std::move(cell));
      cell.clear();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      rows.back().push_back(std::move(cell));
      cell.clear();
      rows.emplace_back();
    } else {
      cell += c;
    }
  }
  if (!cell.empty() || !rows.back().empty()) rows.back().push_back(std::move(cell));
  std::erase_if(rows, [](const auto& row) { return row.empty() || row[0].empty(); });
  return rows;
}

// Key → language → text.
using Table = std::map<std::string, std::map<std::string, std::string>>;

Table ReadTable(const fs::path& file) {
  auto rows = ParseCsv(ReadFile(file));
  Table table;
  if (rows.empty()) return table;
  const auto header = rows.front();
  for (size_t r = 1; r < rows.size(); ++r)
    for (size_t c = 1; c < header.size() && c < rows[r].size(); ++c) table[rows[r][0]][header[c]] = rows[r][c];
  return table;
}

// A template node: an object with a name and components or children.
bool IsTemplateNode(const json& node) {
  return node.is_object() && node.contains("name") && node["name"].is_string() &&
         (node.contains("components") || node.contains("children"));
}

// The member, or an empty array when the node has none (kept by reference: callers keep pointers).
const json& Member(const json& node, const char* name) {
  static const json kNone = json::array();
  auto found = node.find(name);
  return found != node.end() ? *found : kNone;
}

void CollectNode(const json& node, const std::string& where, std::vector<TemplateKey>& found) {
  const std::string path = where + "/" + node["name"].get<std::string>();
  std::string labelText;
  const json* localize = nullptr;
  for (const json& component : Member(node, "components")) {
    const std::string type = component.value("type", "");
    const json fields = component.value("fields", json::object());
    if (type == "Label") labelText = fields.value("text", "");
    if (type == "Localize") localize = &component;
  }
  if (localize) {
    // Without a key of its own, a Localize takes its label's text as the key.
    std::string key = localize->value("fields", json::object()).value("key", "");
    if (key.empty()) key = labelText;
    if (!key.empty()) found.push_back({path, key});
  }
  for (const json& child : Member(node, "children"))
    if (IsTemplateNode(child)) CollectNode(child, path, found);
}

std::vector<TemplateKey> CollectTemplateKeys(const fs::path& assets) {
  std::vector<TemplateKey> found;
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    json tree = json::parse(ReadFile(entry.path()), nullptr, false);
    if (IsTemplateNode(tree)) CollectNode(tree, fs::relative(entry.path(), assets).string() + ":", found);
  }
  return found;
}

// One line per key and language without a text.
std::vector<std::string> MissingTexts(const std::vector<TemplateKey>& keys, const Table& table) {
  std::vector<std::string> missing;
  for (const TemplateKey& key : keys) {
    auto row = table.find(key.key);
    for (const std::string& language : kLanguages) {
      const bool has = row != table.end() && row->second.contains(language) && !row->second.at(language).empty();
      if (!has) missing.push_back(key.where + " carries \"" + key.key + "\" with no " + language + " text");
    }
  }
  return missing;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

TEST(TemplateKeysTest, EveryKeyOfTheShippedTemplatesHasATextInEveryLanguage) {
  const fs::path assets = IT_ASSETS_DIR;
  const Table table = ReadTable(assets / "CSV/Localization/LocalizationDynamic.csv");
  const auto keys = CollectTemplateKeys(assets);
  // The scan must reach the windows at all; the settings title is one of their keys.
  ASSERT_TRUE(std::any_of(keys.begin(), keys.end(),
                          [](const auto& k) { return k.key == "Assets/Resources/Windows/SettingView_Title"; }));
  const auto missing = MissingTexts(keys, table);
  EXPECT_TRUE(missing.empty()) << Lines(missing);
}

TEST(TemplateKeysTest, AMissingOrHalfTranslatedKeyIsReportedWithItsTemplate) {
  testsupport::TempDir assets;
  fs::create_directories(assets.path() / "Prefabs/Items");
  std::ofstream(assets.path() / "Prefabs/Items/Card.json") << R"({"name": "Card", "children": [
    {"name": "Title", "components": [{"type": "Label"}, {"type": "Localize", "fields": {"key": "Card_Title"}}]},
    {"name": "Hint", "components": [{"type": "Label", "fields": {"text": "Card_Hint"}}, {"type": "Localize"}]},
    {"name": "Code", "components": [{"type": "Label"}, {"type": "Localize"}]}]})";
  std::ofstream(assets.path() / "Prefabs/border.json") << R"({"border": {"left": 4}})";
  std::ofstream(assets.path() / "table.csv") << "Key,English,German,French,Japanese\n"
                                                "Card_Hint,\"Tap, then hold\",,Touchez,タップ\n";

  const auto missing = MissingTexts(CollectTemplateKeys(assets.path()), ReadTable(assets.path() / "table.csv"));
  EXPECT_EQ(missing, (std::vector<std::string>{
                         "Prefabs/Items/Card.json:/Card/Title carries \"Card_Title\" with no English text",
                         "Prefabs/Items/Card.json:/Card/Title carries \"Card_Title\" with no German text",
                         "Prefabs/Items/Card.json:/Card/Title carries \"Card_Title\" with no French text",
                         "Prefabs/Items/Card.json:/Card/Title carries \"Card_Title\" with no Japanese text",
                         "Prefabs/Items/Card.json:/Card/Hint carries \"Card_Hint\" with no German text",
                     }))
      << Lines(missing);
}

}  // namespace
