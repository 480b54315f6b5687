// Text contrast: every colour of text the common atlas lists and every colour of the atlas it is
// printed on reach 4.5:1 (relative luminance, as for the web's accessibility rule), and every
// label of the window templates printed on a sprite of that atlas uses a colour listed for it,
// so a white number on a light button fails here rather than on a player's screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kAssets = IT_ASSETS_DIR;

double Channel(const std::string& html, int index) {
  double c = std::stoi(html.substr(1 + 2 * index, 2), nullptr, 16) / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(const std::string& html) {
  return 0.2126 * Channel(html, 0) + 0.7152 * Channel(html, 1) + 0.0722 * Channel(html, 2);
}
double Contrast(const std::string& a, const std::string& b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
std::string Rgb(std::string html) {
  for (char& c : html) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return html.substr(0, 7);
}

Json Load(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in);
}

// The text colours allowed on each sprite of the atlas.
std::map<std::string, std::set<std::string>> AllowedTextBySprite() {
  std::map<std::string, std::set<std::string>> allowed;
  for (const Json& pair : Load(kAssets / "Atlas/Common/TextColours.json"))
    for (const auto& [sprite, colour] : pair["on"].items()) allowed[sprite].insert(Rgb(pair["text"]));
  return allowed;
}

const Json* FieldsOf(const Json& object, const char* type) {
  if (!object.contains("components")) return nullptr;
  for (const Json& component : object["components"])
    if (component.value("type", "") == type) return component.contains("fields") ? &component["fields"] : nullptr;
  return nullptr;
}

float Coordinate(const Json& object, int axis) {
  return object.contains("position") ? object["position"][axis].get<float>() : 0.0f;
}

// The Common sprite drawn right under a label: a sibling's that covers the label's position
// (a chip on a button), else the nearest one above it.
const Json* SpriteUnder(const Json& label, const Json& parent, const Json* above) {
  const Json* under = above;
  int best = -1000;
  const int labelDepth = FieldsOf(label, "Label")->value("depth", 0);
  for (const Json& sibling : parent["children"]) {
    const Json* sprite = FieldsOf(sibling, "Sprite");
    if (&sibling == &label || !sprite || sprite->value("atlas", "") != "Common") continue;
    const int depth = sprite->value("depth", 0);
    const float dx = std::abs(Coordinate(label, 0) - Coordinate(sibling, 0));
    const float dy = std::abs(Coordinate(label, 1) - Coordinate(sibling, 1));
    if (depth < labelDepth && depth > best && dx <= sprite->value("width", 0) / 2.0f &&
        dy <= sprite->value("height", 0) / 2.0f)
      under = sprite, best = depth;
  }
  return under;
}

// Labels printed on a Common sprite: "template:label" → (sprite, colour).
void CollectLabels(const Json& object, const std::string& where, const Json* above,
                   std::map<std::string, std::pair<std::string, std::string>>& found) {
  const Json* own = FieldsOf(object, "Sprite");
  if (own && own->value("atlas", "") == "Common") above = own;
  if (!object.contains("children")) return;
  for (const Json& child : object["children"]) {
    if (const Json* label = FieldsOf(child, "Label"))
      if (const Json* under = SpriteUnder(child, object, above))
        found[where + ":" + child.value("name", "")] = {under->value("spriteName", ""),
                                                        Rgb(label->value("color", "#FFFFFF"))};
    CollectLabels(child, where, above, found);
  }
}

TEST(TextContrastTest, EveryListedTextColourReadsOnEveryColourItIsPrintedOn) {
  const Json pairs = Load(kAssets / "Atlas/Common/TextColours.json");
  ASSERT_FALSE(pairs.empty());
  for (const Json& pair : pairs)
    for (const auto& [sprite, colour] : pair["on"].items())
      EXPECT_GE(Contrast(pair["text"], colour), 4.5)
          << pair["use"] << ": " << pair["text"] << " on " << sprite << " (" << colour << ")";
}

TEST(TextContrastTest, EveryLabelOnTheAtlasUsesATextColourListedForItsSprite) {
  const auto allowed = AllowedTextBySprite();
  std::map<std::string, std::pair<std::string, std::string>> labels;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets / "Windows"))
    if (entry.path().extension() == ".json")
      CollectLabels(Load(entry.path()), entry.path().stem().string(), nullptr, labels);
  ASSERT_GT(labels.size(), 50u);
  for (const auto& [where, printed] : labels) {
    const auto& [sprite, colour] = printed;
    auto found = allowed.find(sprite);
    if (found == allowed.end()) continue;  // a sprite no text is printed on by design (icons)
    EXPECT_TRUE(found->second.contains(colour)) << where << ": " << colour << " on " << sprite;
  }
}

TEST(TextContrastTest, TheRuleSeparatesReadableFromUnreadablePairs) {
  EXPECT_NEAR(Contrast("#FFFFFF", "#000000"), 21, 1e-9);
  EXPECT_LT(Contrast("#FFFFFF", "#60C929"), 4.5) << "white on the bright green of the buttons";
  EXPECT_GT(Contrast("#2B2D42", "#60C929"), 4.5);
}

}  // namespace
