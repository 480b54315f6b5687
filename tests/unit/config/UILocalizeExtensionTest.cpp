// SetUILocalize: a label keeps its key, and its format arguments, across language changes.
#include <gtest/gtest.h>

#include <string>

#include "config/UILocalizeExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/gui/Localize.h"
#include "support/EngineFixture.h"

namespace {

// The first three texts of row "Three" are quoted because they contain commas; its Japanese text
// has none. "One" ends differently in Japanese, so a re-rendered label can be told from a stale
// one.
constexpr const char* kTable =
    "Key,English,German,French,Japanese\n"
    "Plain,Hello,Hallo,Bonjour,こんにちは\n"
    "One,{0}/s,{0}/s,{0}/s,{0}/秒\n"
    "Three,\"{0}, {1} and {2}\",\"{0}, {1} und {2}\",\"{0}, {1} et {2}\",{0}と{1}と{2}\n";

class UILocalizeExtensionTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    // Emptying the dictionary first keeps texts and the chosen language of an earlier test out;
    // after the load, labels read the English column.
    gui::Localization::Clear();
    ASSERT_TRUE(gui::Localization::LoadCsv(kTable));
    label = engine::GameObject::Create("Label")->AddComponent<gui::Label>();
  }
  void TearDown() override {
    gui::Localization::Clear();
    EngineTest::TearDown();
  }
  gui::Label* label = nullptr;
};

TEST_F(UILocalizeExtensionTest, APlainKeyFollowsTheLanguage) {
  SetUILocalize(*label, "Plain");
  EXPECT_EQ(label->text(), "Hello");
  gui::Localization::SetLanguage("German");
  EXPECT_EQ(label->text(), "Hallo");
}

TEST_F(UILocalizeExtensionTest, FormatArgumentsSurviveALanguageChange) {
  SetUILocalize(*label, "One", "1.50K");
  EXPECT_EQ(label->text(), "1.50K/s");
  gui::Localization::SetLanguage("Japanese");
  EXPECT_EQ(label->text(), "1.50K/秒");

  SetUILocalize(*label, "Three", "a", "b", "c");
  EXPECT_EQ(label->text(), "aとbとc");
  gui::Localization::SetLanguage("French");
  EXPECT_EQ(label->text(), "a, b et c");

  // The language is still French here. With two arguments for three placeholders the unfilled {2}
  // stays in the text as written.
  SetUILocalize(*label, "Three", "x", "y");
  EXPECT_EQ(label->text(), "x, y et {2}");
}

TEST_F(UILocalizeExtensionTest, ALaterCallReplacesTheEarlierOne) {
  SetUILocalize(*label, "One", "7");
  SetUILocalize(*label, "Plain");
  gui::Localization::SetLanguage("German");
  EXPECT_EQ(label->text(), "Hallo");
  // "Hallo" has no placeholder and would look the same with a leftover "7", so the component's
  // arguments are checked directly.
  EXPECT_TRUE(gui::Localize::Of(*label).formatArguments().empty());
}

TEST_F(UILocalizeExtensionTest, TheCallbackRunsAfterEveryRender) {
  int calls = 0;
  SetUILocalize(*label, "Plain", [&](gui::Label& shown) {
    ++calls;
    shown.SetText(shown.text() + "!");
  });
  // A single "!" shows that each render writes the key's text afresh before the callback runs;
  // otherwise the marks would pile up.
  EXPECT_EQ(label->text(), "Hello!");
  gui::Localization::SetLanguage("French");
  EXPECT_EQ(label->text(), "Bonjour!");
  // One call comes from SetUILocalize and one from the language change; further renders are
  // allowed.
  EXPECT_GE(calls, 2);
}

}  // namespace
