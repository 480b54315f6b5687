// Localized labels: a label with a key shows the key's text in the current language, shows it
// again in the new one when the language changes (its format arguments and after-render step
// kept), catches up when it was hidden during the change, and prints Japanese.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/gui/Localize.h"
#include "platform/render/Canvas.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "unit/gui/GuiFixture.h"

namespace {

using gui::Localization;
using gui::Localize;

// Attaches a Localize to labels with Localize::Of and follows the label's text while the language
// or the tables change. SetKey, SetFormatArguments and SetAfterRender each show their effect at
// once, and so does a change in Localization, so no engine step is needed. The dictionary is
// shared static state: the constructor replaces it with a small table and the destructor empties
// it.
class LocalizeTest : public guitest::GuiTest {
 protected:
  LocalizeTest() {
    Localization::Clear();
    // The ID row reads the same in English and German but has a full-width colon in Japanese, so
    // only the switch to Japanese is visible on the ID label.
    Localization::LoadCsv(
        "KEY,English,German,Japanese\n"
        "Windows/SettingView_1,ID: {0},ID: {0},ID：{0}\n"
        "Window/MainNumSec,{0} per second,{0} pro Sekunde,毎秒{0}\n"
        "Window/LanguageSelectView_Title,Language,Sprache,言語\n");
  }
  ~LocalizeTest() override { Localization::Clear(); }

  gui::Label* MakeLabel(const std::string& name) { return MakeWidget<gui::Label>(name, nullptr, 0, {}, {800, 100}); }
};

TEST_F(LocalizeTest, ASwitchOfLanguageRerendersWithTheFormatArgumentsKept) {
  gui::Label* uid = MakeLabel("_UidLabel");
  Localize& localize = Localize::Of(*uid);
  localize.SetKey("Windows/SettingView_1");
  localize.SetFormatArguments({"123456"});
  gui::Label* title = MakeLabel("_TitleLabels");
  Localize::Of(*title).SetKey("Window/LanguageSelectView_Title");
  EXPECT_EQ(uid->text(), "ID: 123456");
  EXPECT_EQ(title->text(), "Language");

  Localization::SetLanguage("Japanese");
  // The arguments are put into the new text "ID：{0}" again, so Localize must keep them apart from
  // the finished text.
  EXPECT_EQ(uid->text(), "ID：123456");
  EXPECT_EQ(title->text(), "言語");
  Localization::SetLanguage("German");
  EXPECT_EQ(title->text(), "Sprache");
  // Of returns the component that is already on the label instead of adding a second one, which
  // would compete for the same text.
  EXPECT_EQ(&Localize::Of(*uid), &localize) << "one per label";
}

TEST_F(LocalizeTest, TheAfterRenderStepRunsAfterEveryRender) {
  gui::Label* label = MakeLabel("_CoinNumSecLabel");
  int runs = 0;
  Localize& localize = Localize::Of(*label);
  localize.SetKey("Window/MainNumSec");
  // Setting the step renders at once, which is the first of the two runs counted below; the switch
  // to German is the second. Each run finds the raw text with its {0} in the label. If it saw its
  // own earlier result, "1.5K per second", there would be nothing left to fill in.
  localize.SetAfterRender([&](gui::Label& l) {
    ++runs;
    l.SetText(Localization::Format(l.text(), std::vector<std::string>{"1.5K"}));
  });
  EXPECT_EQ(label->text(), "1.5K per second");
  Localization::SetLanguage("German");
  EXPECT_EQ(label->text(), "1.5K pro Sekunde");
  EXPECT_EQ(runs, 2);
  // Taking the step away renders once more without it, so the bare placeholder shows.
  localize.SetAfterRender({});
  EXPECT_EQ(label->text(), "{0} pro Sekunde");
}

TEST_F(LocalizeTest, ALabelHiddenDuringTheChangeShowsTheNewLanguageWhenShownAgain) {
  gui::Label* label = MakeLabel("Title");
  Localize::Of(*label).SetKey("Window/LanguageSelectView_Title");
  label->gameObject()->SetActive(false);
  Localization::SetLanguage("Japanese");
  // An inactive label keeps its old text; it is rendered again only when its object becomes
  // active.
  EXPECT_EQ(label->text(), "Language");
  label->gameObject()->SetActive(true);
  EXPECT_EQ(label->text(), "言語");
}

TEST_F(LocalizeTest, LabelsShownBeforeTheirTableWasLoadedCatchUpWhenItIs) {
  gui::Label* label = MakeLabel("_ShopLabel");
  Localize::Of(*label).SetKey("Window/ShopTitle");
  EXPECT_EQ(label->text(), "Window/ShopTitle") << "an unknown key shows itself";
  // Loading a table is enough to refresh the labels; the language is not set again.
  Localization::LoadCsv("KEY,English\nWindow/ShopTitle,Shop\n");
  EXPECT_EQ(label->text(), "Shop");
}

TEST_F(LocalizeTest, ATemplateLabelWithoutAKeyTakesItsTextAsTheKey) {
  auto window = engine::Template::Parse(R"({"name": "LanguageSelectView", "children": [
      {"name": "_TitleLabels", "components": [
        {"type": "Label", "fields": {"text": "Window/LanguageSelectView_Title"}},
        {"type": "Localize"}]}]})");
  // Set before the template is instantiated, so the first text the label shows is already the
  // German one.
  Localization::SetLanguage("German");
  engine::GameObject* view = engine::Instantiate(*window, rootObject);
  EXPECT_EQ(view->FindChild("_TitleLabels")->GetComponent<gui::Label>()->text(), "Sprache");
  // By now the label reads "Sprache", which is no key. Finding "Language" shows that the key was
  // remembered when the label was made and is not read from the label again.
  Localization::SetLanguage("English");
  EXPECT_EQ(view->FindChild("_TitleLabels")->GetComponent<gui::Label>()->text(), "Language");
}

TEST_F(LocalizeTest, ALocalizeAddedByCodeDoesNotTakeTheLabelsTextAsAKey) {
  gui::Label* strength = MakeLabel("_StrengthValueLabel");
  strength->SetText("10/10");
  // Started before Of, so that a lookup of "10/10" as an unknown key would leave its warning in
  // the log.
  engine::LogCapture log;
  Localize& localize = Localize::Of(*strength);
  EXPECT_EQ(strength->text(), "10/10");
  EXPECT_TRUE(localize.key().empty());
  EXPECT_FALSE(log.Contains("10/10"));
  localize.SetKey("Window/LanguageSelectView_Title");
  EXPECT_EQ(strength->text(), "Language");
}

// A font without Japanese would draw the same empty box for every character, so two
// different texts of the same length would print the same pixels.
TEST_F(LocalizeTest, JapaneseTextIsPrintedWithItsOwnGlyphs) {
  auto window = render::Window::Open({.width = 540, .height = 960, .headless = true});
  render::Canvas& canvas = window->GetCanvas();
  // Returns the pixels by value, because the image they are read from is a temporary. Each text is
  // drawn on a new black frame, so nothing of the previous one counts.
  auto pixelsOf = [&](const char* text) {
    canvas.BeginFrame({0, 0, 0, 1});
    render::TextureView t = canvas.TextTexture(text, "", 48);
    EXPECT_TRUE(t) << text;
    // Source and target have the same size, so the glyphs are copied without scaling.
    canvas.DrawTexture(t, {0, 0, static_cast<float>(t.width), static_cast<float>(t.height)},
                       {0, 0, static_cast<float>(t.width), static_cast<float>(t.height)}, {1, 1, 1, 1});
    return canvas.ReadPixels().Pixels();
  };
  std::vector<uint32_t> language = pixelsOf("言語");
  std::vector<uint32_t> shop = pixelsOf("商店");
  EXPECT_NE(language, shop);
  // Two frames also differ when one of them is empty, so this asks for more than 50 fully white
  // pixels.
  EXPECT_GT(std::count(language.begin(), language.end(), 0xFFFFFFFFu), 50) << "ink, not nothing";
}

}  // namespace
