// The character choice, played with clicks through the UI's real routing: confirming needs a
// figure, the chosen figure is marked and enlarged (the player may switch), and confirming
// stores the choice, ends the new-user state and opens the main window without the offline
// offer. Also screenshots in the four languages and both screen shapes.
#include <gtest/gtest.h>

#include <string>

#include "core/RolesSelectView.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/gui/ScaleTween.h"
#include "platform/gui/Sprite.h"
#include "state/CommonDataHandler.h"
#include "ui/SpriteExtension.h"
#include "unit/core/StartupFixture.h"

namespace {

using startuptest::MainViewProbe;

class RolesSelectViewTest : public startuptest::StartupTest {
 protected:
  void SetUp() override {
    Launch();
    Run(2.1);
    ASSERT_TRUE(Shown(WindowID::RolesSelectView));
  }
  engine::GameObject* Object(const char* name) { return Find(WindowID::RolesSelectView, name); }
  std::string Mark(const char* name) { return Object(name)->GetComponent<gui::Sprite>()->spriteName(); }
  float Scale(const char* name) { return Object(name)->localScale().x; }
};

TEST_F(RolesSelectViewTest, ConfirmingIsImpossibleBeforeAFigureIsChosen) {
  engine::GameObject* confirm = Object("_ConfirmBtnSprite");
  EXPECT_FALSE(Click(*confirm));
  // Drawn disabled, caption included: a green outline on the grey button would read as enabled.
  EXPECT_TRUE(SpriteExtension::Of(*confirm->GetComponent<gui::Sprite>())->isSetGray);
  const engine::Color outline = confirm->GetComponentInChildren<gui::Label>()->effectColor();
  EXPECT_NEAR(outline.r, outline.g, 0.05f) << "a grey outline";
  EXPECT_TRUE(Shown(WindowID::RolesSelectView));
  EXPECT_TRUE(CommonDataHandler::Instance().IsNewUser());
  // Idle until then: both figures breathe.
  EXPECT_TRUE(Object("_MaleFitnessGo")->GetComponent<gui::ScaleTween>()->isPlaying());
  EXPECT_TRUE(Object("_FemaleFitnessGo")->GetComponent<gui::ScaleTween>()->isPlaying());
}

TEST_F(RolesSelectViewTest, TheChosenFigureIsMarkedAndEnlargedAndThePlayerMaySwitch) {
  struct Choice {
    const char* figure;
    const char* chosen;
    const char* other;
    const char* otherMark;
    bool male;
  } choices[] = {{"_FemaleFitnessGo", "_FemaleFitnessGo", "_MaleFitnessGo", "_MaleMarkSprite", false},
                 {"_MaleFitnessGo", "_MaleFitnessGo", "_FemaleFitnessGo", "_FemaleMarkSprite", true},
                 {"_FemaleFitnessGo", "_FemaleFitnessGo", "_MaleFitnessGo", "_MaleMarkSprite", false}};
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.figure);
    ASSERT_TRUE(Click(*Object(c.figure)));
    auto* view = Window<RolesSelectView>(WindowID::RolesSelectView);
    EXPECT_EQ(view->IsSelectMaleRole(), c.male);
    EXPECT_EQ(Mark(c.male ? "_MaleMarkSprite" : "_FemaleMarkSprite"), "gou_green");
    EXPECT_EQ(Mark(c.otherMark), "gou_gray");
    EXPECT_FLOAT_EQ(Scale(c.chosen), 1.1f);
    EXPECT_FLOAT_EQ(Scale(c.other), 1.0f);
    EXPECT_FALSE(Object(c.chosen)->GetComponent<gui::ScaleTween>()->isPlaying());
    EXPECT_FALSE(Object(c.other)->GetComponent<gui::ScaleTween>()->isPlaying());
  }
  Run(1);  // the stopped tweens leave the sizes alone
  EXPECT_FLOAT_EQ(Scale("_FemaleFitnessGo"), 1.1f);
  EXPECT_FLOAT_EQ(Scale("_MaleFitnessGo"), 1.0f);
}

TEST_F(RolesSelectViewTest, ConfirmingStoresTheChoiceAndOpensTheMainWindowWithoutTheOfflineOffer) {
  ASSERT_TRUE(Click(*Object("_FemaleFitnessGo")));
  ASSERT_TRUE(Click(*Object("_ConfirmBtnSprite")));
  EXPECT_FALSE(CommonDataHandler::Instance().IsMaleCharacter());
  EXPECT_FALSE(CommonDataHandler::Instance().IsNewUser());
  EXPECT_FALSE(Shown(WindowID::RolesSelectView));
  auto* main = Window<MainViewProbe>(WindowID::MainView);
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->skipOfflineFlags.size(), 1u);
  EXPECT_EQ(main->skipOfflineFlags[0], true);
}

class RolesSelectViewScreenshotTest : public startuptest::StartupTest {};

TEST_F(RolesSelectViewScreenshotTest, Screenshots) {
  for (int height : {1920, 2340}) {
    Launch({1080, height, 60});
    Run(2.1);
    ASSERT_TRUE(Shown(WindowID::RolesSelectView));
    for (const char* language : {"English", "German", "French", "Japanese"}) {
      gui::Localization::SetLanguage(language);
      EXPECT_TRUE(Shoot("RolesSelectView_" + std::string(language) + "_" + std::to_string(height), 1080, height));
    }
    ASSERT_TRUE(Click(*Find(WindowID::RolesSelectView, "_FemaleFitnessGo")));
    gui::Localization::SetLanguage("English");
    EXPECT_TRUE(Shoot("RolesSelectView_Chosen_" + std::to_string(height), 1080, height));
    QuitGame();
  }
}

}  // namespace
