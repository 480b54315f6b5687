// The first-start language choice: the system language is followed once per installation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/LanguageHelper.h"
#include "config/LanguageUtils.h"
#include "config/LocalizationController.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Localization.h"
#include "platform/gui/PopupList.h"
#include "state/CommonDataHandler.h"
#include "support/GameFixture.h"

namespace {

// Gives each test a started controller with a list of four languages, because the choice made by
// LanguageUtils takes effect through them.
class LanguageUtilsTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    // The toolkit's language state is global, so it is emptied before and after each test.
    gui::Localization::Clear();
    engine::GameObject* object = engine::GameObject::Create("Localization");
    auto* list = object->AddComponent<gui::PopupList>();
    list->SetItems({"English", "German", "French", "Japanese"});
    // The list is filled and handed over before Step(), so that the controller finds it ready when
    // it starts.
    object->AddComponent<LocalizationController>()->SetPopupList(list);
    Step();
  }
  void TearDown() override {
    LanguageHelper::SetSystemLanguageSetting("");
    gui::Localization::Clear();
    GameTest::TearDown();
  }
};

TEST_F(LanguageUtilsTest, SystemLanguagesPickTheGameLanguage) {
  struct Case {
    const char* system;
    LanguagesType language;
  };
  // French, Japanese and German map to themselves; Spanish, Chinese and an unknown system language
  // all fall back to English.
  for (const Case& c : {Case{"French", LanguagesType::French}, Case{"Japanese", LanguagesType::Japanese},
                        Case{"German", LanguagesType::German}, Case{"English", LanguagesType::English},
                        Case{"Spanish", LanguagesType::English}, Case{"ChineseSimplified", LanguagesType::English},
                        Case{"Unknown", LanguagesType::English}})
    EXPECT_EQ(LanguageUtils::LanguageOfSystemLanguage(c.system), c.language) << c.system;
}

TEST_F(LanguageUtilsTest, AFirstStartOnAFrenchDeviceSwitchesToFrenchOnlyOnce) {
  LanguageHelper::SetSystemLanguageSetting("fr_FR.UTF-8");
  // The test depends on a fresh installation: were this flag already set, the call below would
  // leave the language alone.
  ASSERT_FALSE(CommonDataHandler::Instance().IsInitLanguage());
  LanguageUtils::SetLanguage();
  EXPECT_EQ(gui::Localization::language(), "French");
  EXPECT_TRUE(CommonDataHandler::Instance().IsInitLanguage());

  // The device changes its language later: the game keeps the one it has.
  LanguageHelper::SetSystemLanguageSetting("ja_JP.UTF-8");
  // The flag set by the first call makes this one do nothing, although the system language is now
  // Japanese.
  LanguageUtils::SetLanguage();
  EXPECT_EQ(gui::Localization::language(), "French");
}

TEST_F(LanguageUtilsTest, AFirstStartOnAnotherDeviceStartsInEnglish) {
  gui::Localization::SetLanguage("German");  // not the system language: the choice overrides it
  // Portuguese has no game language, so English is chosen. Starting from German proves that
  // English was really set and not merely left as the default.
  LanguageHelper::SetSystemLanguageSetting("pt_BR.UTF-8");
  LanguageUtils::SetLanguage();
  EXPECT_EQ(gui::Localization::language(), "English");
}

}  // namespace
