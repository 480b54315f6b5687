// Tapping the coin button: the pay per tap, the quick sequence that speeds the figure up, the
// streak that charges a speed-up training, and the bonus at its end. Taps are real clicks.
#include <vector>

#include "ads/RewardType.h"
#include "ads/WatchVideoManager.h"
#include "config/AutoCsvReaderManager.h"
#include "core/TrainerAnimation.h"
#include "unit/core/MainViewFixture.h"

namespace mainviewtest {
namespace {

// The level at which the shipped tables open the coin button.
constexpr int kCoinButtonLevel = 28;

class CoinTappingTest : public MainViewTest {
 protected:
  BaseConfigCSVAutoModel& Config() { return AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative(); }
  // A tap, then game time up to `gap` seconds after it.
  void Tap(double gap = 1.0 / 60) {
    ASSERT_TRUE(Click(Obj("_AddCoinBtnSprite")));
    if (gap > 1.0 / 60) Run(gap - 1.0 / 60);
  }
  void CheckAutoTap(int level, double coinsPerAutoTap);
  float TimeScale() { return Obj("_TrainerAnimation").GetComponent<TrainerAnimation>()->TimeScale(); }
};

TEST_F(CoinTappingTest, TheLockedCoinButtonSaysWhenItOpensAndTakesNoTap) {
  Open(kCoinButtonLevel - 1);
  EXPECT_TRUE(Obj("_CoinLockGo").activeSelf());
  EXPECT_EQ(LabelOf("_ClickAddCoinLabel").text(), "Unlocks at Lv. 28");
  double before = Coins();
  EXPECT_FALSE(Click(Obj("_AddCoinBtnSprite")));
  EXPECT_DOUBLE_EQ(Coins(), before);

  Trainer().UpgradeTrainerLevel();
  Send(MessageName::LevelChangeAction);
  EXPECT_FALSE(Obj("_CoinLockGo").activeSelf());
  EXPECT_EQ(LabelOf("_ClickAddCoinLabel").text(), "+2 per tap");
  EXPECT_TRUE(Click(Obj("_AddCoinBtnSprite")));
}

TEST_F(CoinTappingTest, SlowTapsKeepTheFigureCalmButStillCount) {
  Open(kCoinButtonLevel);
  for (int i = 0; i < 4; ++i) Tap(0.6);
  EXPECT_DOUBLE_EQ(Coins(), 4 * 2);
  EXPECT_EQ(View()->CurrentClickCount(), 4);
  // Each gap is past the quick-sequence limit, so no sequence grows past its first tap.
  EXPECT_LE(View()->ContinuousClickCuont(), 1);
  EXPECT_FLOAT_EQ(TimeScale(), 1);
}

TEST_F(CoinTappingTest, QuickTapsGrowTheSequenceUntilAPause) {
  Open(kCoinButtonLevel);
  for (int i = 0; i < 5; ++i) Tap(0.1);
  EXPECT_EQ(View()->ContinuousClickCuont(), 5);
  Run(0.8);
  EXPECT_EQ(View()->ContinuousClickCuont(), 0);
}

TEST_F(CoinTappingTest, APauseLosesTheStreakUntilTheCountIsReached) {
  Config().click_strength_time = 3;
  Open(kCoinButtonLevel);
  Tap(0.2);
  Tap(0.2);
  EXPECT_GT(Fill("_ClickProcess"), 0);
  Run(1.0);  // click_period_limited
  EXPECT_EQ(View()->CurrentClickCount(), 0);
  EXPECT_FLOAT_EQ(Fill("_ClickProcess"), 0);

  for (int i = 0; i < 3; ++i) Tap(0.2);
  EXPECT_TRUE(View()->ClickFull());
  Run(2.0);
  EXPECT_TRUE(View()->ClickFull());
  EXPECT_EQ(View()->CurrentClickCount(), 3);
  EXPECT_GT(Fill("_ClickProcess"), 0.2f);
}

TEST_F(CoinTappingTest, TapsDuringATrainingPayButDoNotCount) {
  Config().click_strength_time = 3;
  Open(kCoinButtonLevel);
  for (int i = 0; i < 3; ++i) Tap(0.2);
  ASSERT_TRUE(View()->ClickFull());
  double before = Coins();
  for (int i = 0; i < 4; ++i) Tap(0.2);
  EXPECT_DOUBLE_EQ(Coins(), before + 4 * 2);
  EXPECT_EQ(View()->CurrentClickCount(), 3);
}

TEST_F(CoinTappingTest, TheBonusIsPaidInTwentyStepsOnceTheTrainingEnds) {
  Config().click_strength_time = 3;
  Config().speed_up_train_time = 1;
  Config().speed_up_reward = 10;
  Config().coin_click_start_num = 5;
  Open(kCoinButtonLevel);
  for (int i = 0; i < 3; ++i) Tap(0.1);
  ASSERT_TRUE(View()->ClickFull());

  // The charge bar rises at 0.1 a second: ten seconds to full, then the training drains it.
  Run(9.5);
  EXPECT_FALSE(View()->IsShowEffect());
  Run(0.5);
  EXPECT_TRUE(View()->IsShowEffect());
  EXPECT_TRUE(View()->ClickFull());
  EXPECT_LT(Fill("_ClickProcess"), 0.9f);

  double beforeBonus = Coins();
  Record(MessageName::CoinChangeAction);
  Run(0.8);  // the end of the one-second training
  ASSERT_FALSE(View()->ClickFull());
  Run(1.6);  // 0.3 s, then twenty steps of 0.05 s
  auto steps = Sent(MessageName::CoinChangeAction);
  ASSERT_EQ(steps.size(), 20u);
  for (const MessageBody& step : steps) EXPECT_DOUBLE_EQ(step.ParamAs<BigNumber>(0).CurrentDoubleNumber(), 2.5);
  EXPECT_DOUBLE_EQ(Coins(), beforeBonus + 50);
  EXPECT_FLOAT_EQ(TimeScale(), 1);
}

// During the boost a manual tap pays nothing of its own; the automatic tap pays every 0.33 s
// (nine in three seconds of frames), and only once the coin button is open.
void CoinTappingTest::CheckAutoTap(int level, double coinsPerAutoTap) {
  Open(level);
  WatchVideoManager& video = WatchVideoManager::Instance();
  video.SetCurrentRewardType(RewardType::AUTOCLICK);
  video.ActiveBuff(true);
  if (!video.BuffIsActive(RewardType::AUTOCLICK)) GTEST_SKIP() << "the video boosts are not in this build";
  EXPECT_FALSE(Obj("_ClickAddCoinLabel").activeSelf());
  EXPECT_TRUE(Obj("_CoinFreeTimeLabel").activeSelf());

  double before = Coins();
  Click(Obj("_AddCoinBtnSprite"));
  Run(3.0 - 1.0 / 60);
  EXPECT_DOUBLE_EQ(Coins(), before + 9 * coinsPerAutoTap);
  EXPECT_EQ(View()->CurrentClickCount(), 0);

  video.BuffInvalid(RewardType::AUTOCLICK);
  EXPECT_TRUE(Obj("_ClickAddCoinLabel").activeSelf());
  EXPECT_FALSE(Obj("_CoinFreeTimeLabel").activeSelf());
}

TEST_F(CoinTappingTest, TheAutoTapBoostTapsThreeTimesASecond) { CheckAutoTap(kCoinButtonLevel, 2); }
TEST_F(CoinTappingTest, TheAutoTapBoostPaysNothingBeforeTheCoinButtonOpens) { CheckAutoTap(1, 0); }

}  // namespace
}  // namespace mainviewtest
