// The language controller: it loads the translation table when it starts and follows
// ChangeLanguageAction through its language list to the toolkit's current language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/LocalizationController.h"
#include "config/UILocalizeExtension.h"
#include "config/UILocalizeKey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/gui/PopupList.h"
#include "support/GameFixture.h"
#include "ui/MessageManager.h"

namespace {

const std::vector<std::string> kOffered{"English", "German", "French", "Japanese"};

// Puts a language list and the controller on one object and sends messages as the game does. The
// toolkit's translations are static, so they are cleared around each test; a table left loaded
// would spoil the check that a key doesn't exist before the start.
class LocalizationControllerTest : public testsupport::GameTest {
 protected:
  void SetUp() override { gui::Localization::Clear(); }
  void TearDown() override {
    gui::Localization::Clear();
    GameTest::TearDown();
  }
  // A started controller whose list offers the given languages.
  LocalizationController& StartController(std::vector<std::string> offered = kOffered) {
    // The list is filled and handed over before Step(), which runs the frame in which the
    // controller starts and loads the table.
    engine::GameObject* object = engine::GameObject::Create("Localization");
    list = object->AddComponent<gui::PopupList>();
    list->SetItems(std::move(offered));
    auto* controller = object->AddComponent<LocalizationController>();
    controller->SetPopupList(list);
    Step();
    return *controller;
  }
  static void Send(LanguagesType language) {
    // Goes through the shared message manager, so it reaches the controller only if that has
    // subscribed on starting.
    MessageManager::Instance().SendMessage(MessageName::ChangeLanguageAction, {language});
  }

  // Not owned; it belongs to the game object and is null until StartController() has run.
  gui::PopupList* list = nullptr;
};

TEST_F(LocalizationControllerTest, StartingLoadsTheTableAndShowsTheCurrentLanguage) {
  EXPECT_FALSE(gui::Localization::Exists(UILocalizeKey::StrengthFullDesc));
  StartController();
  EXPECT_EQ(gui::Localization::Get(UILocalizeKey::StrengthFullDesc), "Strength full!");
  EXPECT_EQ(list->value(), "English");
}

TEST_F(LocalizationControllerTest, TheMessageSwitchesStoresAndReRendersTheLanguage) {
  StartController();
  auto* label = engine::GameObject::Create("Title")->AddComponent<gui::Label>();
  // Binds the label to the key, not to the text, so the switches below change it without another
  // call.
  SetUILocalize(*label, std::string(UILocalizeKey::Title_Rewards));
  ASSERT_EQ(label->text(), "Rewards");

  Send(LanguagesType::French);
  EXPECT_EQ(gui::Localization::language(), "French");
  EXPECT_EQ(list->value(), "French");
  EXPECT_EQ(label->text(), "Récompenses");
  // The choice is also stored in the preferences, under the toolkit's own key.
  EXPECT_EQ(engine().Prefs().GetString(gui::Localization::kLanguageKey), "French");

  Send(LanguagesType::Japanese);
  EXPECT_EQ(label->text(), "報酬");
}

TEST_F(LocalizationControllerTest, ChoosingFromTheListSwitchesTheLanguage) {
  StartController();
  // No message is sent here: the list's change callback alone carries the choice to the toolkit.
  list->SetValue("German");
  EXPECT_EQ(gui::Localization::language(), "German");
}

TEST_F(LocalizationControllerTest, TheMessageSwitchesEvenWhenTheListAlreadyShowsTheLanguage) {
  // The language window sets the list's value itself and then sends the message.
  LocalizationController& controller = StartController();
  // Without its callbacks the list can show Japanese while the toolkit stays at English, the state
  // the next assertion confirms.
  list->ClearOnChange();
  list->SetValue("Japanese");
  ASSERT_EQ(gui::Localization::language(), "English");
  // The list's value is already Japanese and wouldn't change, so the controller can't rely on the
  // list reporting a change.
  controller.ChangeLanguage(LanguagesType::Japanese);
  EXPECT_EQ(gui::Localization::language(), "Japanese");
}

TEST_F(LocalizationControllerTest, ALanguageTheListDoesNotOfferChangesNothing) {
  // German is a valid LanguagesType but missing from this list, so the message is refused with a
  // warning that names it.
  StartController({"English", "French"});
  engine::LogCapture log;
  Send(LanguagesType::German);
  EXPECT_EQ(gui::Localization::language(), "English");
  EXPECT_EQ(list->value(), "English");
  EXPECT_TRUE(log.Contains("German", engine::LogLevel::Warning));
  // Max matches no offered language either and leaves the current one in place.
  Send(LanguagesType::Max);
  EXPECT_EQ(gui::Localization::language(), "English");
}

TEST_F(LocalizationControllerTest, LanguageIsTheControllersOwnOrElseTheLists) {
  LocalizationController& controller = StartController();
  // Nothing has been set on the controller yet, so it answers with the list's value and follows it
  // to French.
  EXPECT_EQ(controller.Language(), "English");
  list->SetValue("French");
  EXPECT_EQ(controller.Language(), "French");
  // Sets the controller's own language and moves the list along with it.
  controller.SetLanguage("Japanese");
  EXPECT_EQ(controller.Language(), "Japanese");
  EXPECT_EQ(list->value(), "Japanese");
  list->SetValue("German");
  // From then on its own value wins, even after the list has moved to German.
  EXPECT_EQ(controller.Language(), "Japanese");
}

}  // namespace
