// The language window: it opens on the language in use (English when the stored one is none of
// the four), and choosing another switches the game to it at once, through the controller's
// language list and ChangeLanguageAction, while the window stays open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/LocalizationController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/gui/PopupList.h"
#include "platform/gui/Toggle.h"
#include "support/WindowFixture.h"
#include "ui/GameUIUtils.h"
#include "ui/LanguageSelectView.h"
#include "ui/MessageManager.h"

namespace {

// Checks that the stored language, the window's switches, the controller's list and the messages
// agree whenever the window opens or a language is clicked. SetUp builds the scene's controller
// and a recorder for ChangeLanguageAction. Open shows the window, steps a frame and empties the
// record, so a test sees only the messages its own clicks cause. Every vector of expected switches
// follows the order of this array: English, German, French, Japanese.
constexpr LanguagesType kAll[] = {LanguagesType::English, LanguagesType::German, LanguagesType::French,
                                  LanguagesType::Japanese};

class LanguageSelectViewTest : public testsupport::WindowTest {
 protected:
  // The scene's controller, as the start-up scene has it, and a record of the messages.
  void SetUp() override {
    engine::GameObject* object = engine::GameObject::Create("LocalizationController");
    list = object->AddComponent<gui::PopupList>();
    list->SetItems({"English", "German", "French", "Japanese"});
    // The list has its items before the controller receives it, and the step below runs with both
    // in place.
    object->AddComponent<LocalizationController>()->SetPopupList(list);
    Step();
    // Registered after that step, so nothing sent during it is recorded.
    MessageManager::Instance().RegisterMessage(MessageName::ChangeLanguageAction,
                                               MessageDelegate::FromCallable([this](const MessageBody& body) {
                                                 sent.push_back(body.ParamAs<LanguagesType>(0));
                                               }));
  }
  LanguageSelectView* Open() {
    Show(WindowID::LanguageSelectView);
    Step();  // the switches start
    // Drops whatever opening the window sent. Without this, the check for exactly one message
    // after a click could fail on a start-up report.
    sent.clear();
    return Window<LanguageSelectView>(WindowID::LanguageSelectView);
  }
  // Which switches are on, in LanguagesType order.
  static std::vector<bool> OnSwitches(const LanguageSelectView& view) {
    std::vector<bool> on;
    for (LanguagesType language : kAll) on.push_back(view.LanguageToggle(language)->value());
    return on;
  }
  static std::string Text(engine::GameObject* object) { return object->GetComponent<gui::Label>()->text(); }

  gui::PopupList* list = nullptr;
  std::vector<LanguagesType> sent;
};

TEST_F(LanguageSelectViewTest, ItOpensOnTheLanguageInUseAndOnEnglishForAnUnknownOne) {
  struct Case {
    const char* stored;
    std::vector<bool> on;
  };
  // Two cases fall back to English: a name that is none of the four, and "english", because the
  // stored name is matched with its capital letter.
  for (const Case& c : {Case{"Japanese", {false, false, false, true}}, Case{"German", {false, true, false, false}},
                        Case{"Klingon", {true, false, false, false}}, Case{"english", {true, false, false, false}}}) {
    SCOPED_TRACE(c.stored);
    // Written straight into the preferences, so that even a name the game does not know can be the
    // stored one.
    engine().Prefs().SetString(std::string(gui::Localization::kLanguageKey), c.stored);
    LanguageSelectView* view = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(OnSwitches(*view), c.on);
    // A closed window lives until the end of its frame. The step after this lets it go before the
    // next case opens one on another stored name.
    GameUIUtils::CloseWindow(WindowID::LanguageSelectView);
    Step();
  }
}

TEST_F(LanguageSelectViewTest, EachLanguageIsListedUnderItsOwnNameAndTheTitleIsTranslated) {
  gui::Localization::SetLanguage("German");
  Open();
  EXPECT_EQ(Text(Find(WindowID::LanguageSelectView, "_TitleLabels")), "Sprache");
  const char* names[] = {"English", "Deutsch", "Français", "日本語"};
  for (LanguagesType language : kAll) {
    // The item is found by the language's fixed text, such as "German", while its labels show the
    // name in that language, "Deutsch".
    engine::GameObject* item = Find(WindowID::LanguageSelectView, std::string(LanguagesTypeText(language)));
    ASSERT_TRUE(item);
    // The enum value is the index, so LanguagesType must run from 0 to 3 in the order of names.
    EXPECT_EQ(Text(item->FindDescendant("NorLabel")), names[static_cast<int>(language)]);
    EXPECT_EQ(Text(item->FindDescendant("SelectLabel")), names[static_cast<int>(language)]);
  }
}

TEST_F(LanguageSelectViewTest, ChoosingALanguageSwitchesTheGameAndKeepsTheWindowOpen) {
  LanguageSelectView* view = Open();
  ASSERT_TRUE(view);
  ASSERT_TRUE(Click(*Find(WindowID::LanguageSelectView, "French")));

  // Comparing the whole record also catches a choice that is sent twice.
  EXPECT_EQ(sent, std::vector<LanguagesType>{LanguagesType::French});
  EXPECT_EQ(gui::Localization::language(), "French");
  EXPECT_EQ(list->value(), "French");
  EXPECT_EQ(engine().Prefs().GetString(std::string(gui::Localization::kLanguageKey)), "French");
  EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::LanguageSelectView));
  EXPECT_EQ(OnSwitches(*view), (std::vector<bool>{false, false, true, false}));
  // The title changes in the window that is already open, without showing it again.
  EXPECT_EQ(Text(Find(WindowID::LanguageSelectView, "_TitleLabels")), "Langue");
}

TEST_F(LanguageSelectViewTest, ChoosingTheLanguageInUseAgainChangesNothing) {
  gui::Localization::SetLanguage("Japanese");
  LanguageSelectView* view = Open();
  ASSERT_TRUE(Click(*Find(WindowID::LanguageSelectView, "Japanese")));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(gui::Localization::language(), "Japanese");
  // The second click leaves the switch on, so one language always stays selected here.
  EXPECT_EQ(OnSwitches(*view), (std::vector<bool>{false, false, false, true}));
}

TEST_F(LanguageSelectViewTest, TheCloseButtonClosesItOnTheLanguageChosen) {
  Open();
  ASSERT_TRUE(Click(*Find(WindowID::LanguageSelectView, "German")));
  ASSERT_TRUE(Click(*Find(WindowID::LanguageSelectView, "_CloseBtn")));
  EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::LanguageSelectView));
  EXPECT_EQ(gui::Localization::language(), "German");
}

}  // namespace
