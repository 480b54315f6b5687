// The loading window of a launch: its bar and percentage follow two seconds of game time, and
// when full it starts the music and moves on once (the character choice here, a first launch).
// Also screenshots of the splash in the four languages and both screen shapes.
#include <gtest/gtest.h>

#include <string>

#include "core/LoadingView.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/gui/Sprite.h"
#include "ui/MessageManager.h"
#include "ui/SoundManager.h"
#include "unit/core/StartupFixture.h"

namespace {

TEST(LoadingViewPercentageTest, ShowsTwoDecimalsOfTheShareOfTwoSeconds) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{0, "0.00"}, {0.75f, "37.50"}, {1.0f, "50.00"}, {1.999f, "99.95"}};
  for (const auto& c : cases) EXPECT_EQ(LoadingView::PercentageText(c.seconds), c.text) << c.seconds;
}

class LoadingViewTest : public startuptest::StartupTest {};

TEST_F(LoadingViewTest, TheBarAndThePercentageFollowTheTimeShown) {
  Launch();
  Run(0.75, 0.05);
  auto* view = Window<LoadingView>(WindowID::LoadingView);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->LoadingBarSprite(), nullptr);
  ASSERT_NE(view->PercentageLabel(), nullptr);
  const float shown = view->currentValue();
  EXPECT_NEAR(shown, 0.75f, 0.06f);
  EXPECT_FLOAT_EQ(view->LoadingBarSprite()->fillAmount(), shown / LoadingView::loadingTime);
  EXPECT_EQ(view->PercentageLabel()->text(), "Loading… " + LoadingView::PercentageText(shown) + "%");
}

TEST_F(LoadingViewTest, WhenFullTheMusicStartsAndTheNextWindowOpensOnce) {
  Launch();
  int choices = 0;
  MessageManager::Instance().RegisterMessage(MessageName::OnWindowShow,
                                             MessageDelegate::FromCallable([&choices](const MessageBody& body) {
                                               if (body.ParamAs<WindowID>(0) == WindowID::RolesSelectView) ++choices;
                                             }));
  Run(1.9);
  EXPECT_EQ(choices, 0);
  ASSERT_NE(SoundManager::Instance().MusicPlayer(), nullptr);
  EXPECT_FALSE(SoundManager::Instance().MusicPlayer()->isPlaying());
  Run(0.2);
  EXPECT_EQ(choices, 1);
  EXPECT_TRUE(SoundManager::Instance().MusicPlayer()->isPlaying());
  EXPECT_FALSE(Shown(WindowID::LoadingView));
  Run(3);
  EXPECT_EQ(choices, 1);
}

TEST_F(LoadingViewTest, Screenshots) {
  for (int height : {1920, 2340}) {
    Launch({1080, height, 60});
    Run(0.8);
    for (const char* language : {"English", "German", "French", "Japanese"}) {
      gui::Localization::SetLanguage(language);
      EXPECT_TRUE(Shoot("LoadingView_" + std::string(language) + "_" + std::to_string(height), 1080, height));
    }
    QuitGame();
  }
}

}  // namespace
