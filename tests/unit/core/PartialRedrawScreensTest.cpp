// The game's own screens drawn the way a window draws them, only what changed since the frame
// before: after every frame of play (taps on the coin button, level-ups, the bars' tweens, the
// figure exercising, the ad banner's creative, the shop's list dragged, the offline window
// opening and closing, the language switched) the partially drawn picture must be the one the
// same frame drawn whole gives, within one level of a channel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdManager.h"
#include "core/OfflineView.h"
#include "platform/gui/Localization.h"
#include "platform/gui/Pointer.h"
#include "platform/sdk/AdMediation.h"
#include "support/RedrawCheck.h"
#include "ui/GameUIUtils.h"
#include "unit/core/MainViewFixture.h"
#include "unit/core/RewardWindowFixture.h"

namespace {

// Plays frames, checking each one.
class Frames {
 public:
  explicit Frames(std::function<void()> step) : step_(std::move(step)) {}
  void Play(const std::string& what, int count, const std::function<void(int)>& beforeFrame = {}) {
    for (int i = 0; i < count; ++i) {
      if (beforeFrame) beforeFrame(i);
      step_();
      testsupport::RedrawCheck::Result result = check_.Frame();
      ASSERT_LE(result.difference, 1) << what << ", frame " << i << ": " << result.Where();
      drawn_ += result.report.drawn ? 1 : 0;
    }
  }
  int Drawn() const { return drawn_; }

 private:
  std::function<void()> step_;
  testsupport::RedrawCheck check_{540, 960};
  int drawn_ = 0;
};

class MainScreenRedrawTest : public mainviewtest::MainViewTest {
 protected:
  void OpenWithBanner(int level) {
    sdk::AdMediation::Shutdown();
    sdk::AdMediation::SetSettings({.fillRate = 1, .loadLatencySeconds = 0.05, .bannerRefreshSeconds = 0, .seed = 3});
    AdManager::Instance().Init("a0123456789abc", "0123456789abcdef0123456789abcdef", "b1111111111111", "b2222222222222",
                               "b3333333333333");
    Open(level);
    Step();
    AdManager::Instance().bannerAds()->ShowAds(ShowAdPlace::MainBannner);
  }
  Frames frames{[this] { Step(); }};
};

TEST_F(MainScreenRedrawTest, TapsLevelUpsTheFigureAndTheBanner) {
  OpenWithBanner(40);
  frames.Play("the screen settling, the banner coming in", 30);
  engine::GameObject& coin = Obj("_AddCoinBtnSprite");
  frames.Play("taps on the coin button", 60, [&](int i) {
    if (i % 6 == 0) gui::Pointer::ClickObject(coin);
  });
  frames.Play("level-ups", 40, [&](int i) {
    if (i % 10 == 0) Trainer().UpgradeTrainerLevel();
  });
  frames.Play("the strength bar filling to its pulse", 40, [&](int i) {
    if (i == 0) Goods().SetStrengthCount(Trainer().TrainerSaveModel().StrengthMax);
  });
  frames.Play("the coins climbing", 20, [&](int) { Goods().SetCoinCount(mainviewtest::Big(Coins() * 1.7 + 13)); });
}

TEST_F(MainScreenRedrawTest, TheShopsListDraggedAndTheLanguageSwitched) {
  Goods().SetDiamondCount(1000);
  OpenWithBanner(5);
  Show(WindowID::ShopView);
  frames.Play("the shop opening", 30);
  // Dragged from a buy button, as a finger on the list mostly starts.
  engine::GameObject* button = Find(WindowID::ShopView, "_BuyBtnSprite");
  ASSERT_NE(button, nullptr);
  std::optional<engine::Vec2> start = gui::Pointer::CenterOf(*button);
  ASSERT_TRUE(start.has_value());
  frames.Play("the list dragged up and let go", 40, [&](int i) {
    if (i == 0) gui::Pointer::Press(*start);
    if (i > 0 && i <= 8) gui::Pointer::Move({start->x, start->y - 40.0f * static_cast<float>(i)});
    if (i == 9) gui::Pointer::Release({start->x, start->y - 320});
  });
  frames.Play("the shop closing", 30, [&](int i) {
    if (i == 0) GameUIUtils::CloseWindow(WindowID::ShopView);
  });
  for (const char* language : {"Japanese", "German", "English"})
    frames.Play(std::string("switched to ") + language, 8, [&](int i) {
      if (i == 0) gui::Localization::SetLanguage(language);
    });
}

class OfflineRedrawTest : public rewardtest::RewardWindowTest {
 protected:
  void SetUp() override { UseTrainer(rewardtest::Big(1000), rewardtest::Big(1), rewardtest::Big(1)); }
  Frames frames{[this] { Step(); }};
};

TEST_F(OfflineRedrawTest, TheOfflineWindowOpeningAndClosing) {
  frames.Play("an empty screen", 3);
  ComeBackAfter(200);
  ASSERT_TRUE(Offline().ShowOfflineView());
  frames.Play("the offline window opening", 40);
  ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::OfflineView));
  frames.Play("the offline window closing", 40, [&](int i) {
    if (i == 0) {
      ASSERT_TRUE(Click(*Find(WindowID::OfflineView, "_CloseBtn")));
    }
  });
  EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::OfflineView));
  frames.Play("the screen left alone", 10);
}

}  // namespace
