// The video buffs and reward grants on round numbers of their own: boosts and their countdowns,
// the icon schedule of the once-a-second tick, and what each reward grants and costs.
#include <gtest/gtest.h>

#include <vector>

#include "ads/PlayVideoUtils.h"
#include "ads/WatchVideoManager.h"
#include "analytics/EventStatsHelper.h"
#include "config/AutoCsvReaderManager.h"
#include "core/GeneralRewardManager.h"
#include "core/QuestionManager.h"
#include "core/TrainerManager.h"
#include "ui/WindowID.h"
#include "unit/ads/VideoFlowFixture.h"
#include "unit/core/EconomyFixture.h"

namespace {

using economytest::Big;
using economytest::SameAmount;

// Drives WatchVideoManager mostly by calling Tick() directly, one call for each second, and checks
// its state together with the messages it sends. The constructor sets the configuration before a
// test first uses the manager, and collects six kinds of message in the list `sent`, which the
// tests read back by name, by flag or by position. Rewards and boosts act on the manager's current
// reward type, so a test sets that type before it activates, grants or asks for a price.
class WatchVideoManagerTest : public videoflowtest::VideoFlowTest<economytest::EconomyTest> {
 protected:
  WatchVideoManagerTest() {
    BaseConfigCSVAutoModel& c = AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative();
    // In these groups the video amount and the diamond amount differ (30 against 90 seconds here),
    // so a grant that takes the wrong one shows up in the numbers.
    c.auto_click_coin_ad_time = 30, c.auto_click_coin_diamond_time = 90, c.auto_click_coin_diamond_cost = 20;
    c.auto_click_coin_ad_cd = 3;
    c.extra_coin_reward_ad_time = 300, c.extra_coin_reward_diamond_time = 900, c.extra_coin_reward_diamond_cost = 15;
    c.extra_coin_reward_ad_cd = 4;
    c.free_diamond_ad_num = 10, c.free_diamond_num = 5, c.free_diamond_cd = 4;
    c.free_train_limited_time_ad = 5, c.free_train_limited_time_diamond = 60, c.free_train_diamond_cost = 20;
    c.free_train_limited_time_cd = 5;
    c.fill_strength_ad_interval_time = 6, c.free_strength_refill_diamond_cost = 10;
    c.mile_stone_coin_reward_time = 120;
    // An income of 2 makes the expected coins easy to follow: 900 seconds of it are 1800.
    c.coin_add_base_num = 2, c.coin_add_base_cost = 10, c.strength_max_base_num = 100, c.coin_click_unlock_level = 1;
    // The six kinds share one list, so their order across names is kept; the icon schedule test
    // depends on that.
    for (MessageName name :
         {MessageName::VideoTimeChangeAction, MessageName::BuffStatusChange, MessageName::FreeUpLevelStatusChange,
          MessageName::FreeCoinGet, MessageName::VideoFillStrength, MessageName::OnWindowShow})
      MessageManager::Instance().RegisterMessage(
          name, MessageDelegate::FromCallable([this](const MessageBody& body) { sent.push_back(body); }));
  }

  WatchVideoManager& Videos() { return WatchVideoManager::Instance(); }
  const TrainerSaveModel& Record() { return TrainerManager::Instance().TrainerSaveModel(); }
  void Grant(RewardType type, bool isWatchVideo) {
    // HandleReward() is told only whether a video was watched and takes the reward from the
    // current type, so the type has to be set first. With false the reward is paid for in diamonds
    // where the type has a price.
    Videos().SetCurrentRewardType(type);
    Videos().HandleReward(isWatchVideo);
  }
  // The reward types of the messages sent with (type, flag), in order.
  std::vector<RewardType> Types(MessageName name, bool flag) const {
    std::vector<RewardType> types;
    // Fits messages that carry the type first and a bool second, such as BuffStatusChange.
    // FreeUpLevelStatusChange has its flag in first place and cannot be read this way.
    for (const MessageBody& body : Sent(name))
      if (body.param.at(1).As<bool>() == flag) types.push_back(body.param.at(0).As<RewardType>());
    return types;
  }
};

TEST_F(WatchVideoManagerTest, ASecondBoostAddsToWhatIsLeftOfTheFirst) {
  Videos().SetCurrentRewardType(RewardType::AUTOCLICK);
  Videos().ActiveBuff(true);
  for (int i = 0; i < 10; ++i) Videos().Tick();
  ASSERT_EQ(Videos().GetBuffLaveTime(RewardType::AUTOCLICK), 20);
  // 20 seconds are left of the first 30, and the second boost brings them to 50. It sends the
  // start message again although the buff is already running.
  Videos().ActiveBuff(true);
  EXPECT_EQ(Videos().GetBuffLaveTime(RewardType::AUTOCLICK), 50);
  EXPECT_EQ(Types(MessageName::BuffStatusChange, true), (std::vector{RewardType::AUTOCLICK, RewardType::AUTOCLICK}));
  // 49 of the 50 seconds pass and the buff still holds; the tick after them ends it, with a single
  // end message for both boosts.
  for (int i = 0; i < 49; ++i) Videos().Tick();
  EXPECT_TRUE(Videos().BuffIsActive(RewardType::AUTOCLICK));
  Videos().Tick();
  EXPECT_FALSE(Videos().BuffIsActive(RewardType::AUTOCLICK));
  EXPECT_EQ(Types(MessageName::BuffStatusChange, false), std::vector{RewardType::AUTOCLICK});
}

TEST_F(WatchVideoManagerTest, TheFreeUpgradeHoldsOnTheTickItReadsZeroWhileAutoTapEndsThere) {
  struct Case {
    RewardType type;
    std::vector<int> readings;  // after activation, then after each tick while active
  };
  BaseConfigCSVAutoModel& c = AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative();
  // Must come before the first Videos() call, because the manager copies its amounts when first
  // used. Both types then start at 5, so their readings can be compared directly.
  c.auto_click_coin_ad_time = 5;
  // The free upgrade is still active at reading 0 and so lasts six ticks, while auto tap is over
  // as soon as it would read 0, after five.
  for (const Case& t :
       {Case{RewardType::STRENGTHLEVLUP, {5, 4, 3, 2, 1, 0}}, Case{RewardType::AUTOCLICK, {5, 4, 3, 2, 1}}}) {
    SCOPED_TRACE(RewardTypeText(t.type));
    Videos().SetCurrentRewardType(t.type);
    Videos().ActiveBuff(true);
    std::vector<int> readings;
    // The reading is taken before each tick, so the list begins with the full time and ends with
    // the last value seen while active.
    while (Videos().BuffIsActive(t.type)) {
      readings.push_back(Videos().GetBuffLaveTime(t.type));
      Videos().Tick();
    }
    EXPECT_EQ(readings, t.readings);
    EXPECT_EQ(Videos().GetBuffLaveTime(t.type), 0);
  }
}

TEST_F(WatchVideoManagerTest, BoostTimeDoesNotRunWhileAVideoRequestIsInFlight) {
  ads.ready = true;
  Videos().SetCurrentRewardType(RewardType::STRENGTHLEVLUP);
  Videos().ActiveBuff(true);
  Videos().SetCurrentRewardType(RewardType::AUTOCLICK);
  Videos().ActiveBuff(true);
  videoflowtest::Caller caller;
  PlayVideoUtils::Instance().PlayAds(caller.Callback(), ShowAdPlace::AutoClick);
  // Twenty seconds would use up the 5-second upgrade boost and leave auto tap with 10 if the time
  // ran on.
  Frames(20.0);
  EXPECT_EQ(Videos().GetBuffLaveTime(RewardType::STRENGTHLEVLUP), 5);
  EXPECT_EQ(Videos().GetBuffLaveTime(RewardType::AUTOCLICK), 30);
  // This only reports the video as closed; the caller gets its result on the next tick, which also
  // takes the first second off the boost, from 5 to 4.
  ads.Close(true);
  Frames(1.5);  // one tick
  EXPECT_EQ(caller.result, true);
  EXPECT_EQ(Videos().GetBuffLaveTime(RewardType::STRENGTHLEVLUP), 4) << "runs again from the delivering tick on";
}

TEST_F(WatchVideoManagerTest, NoIconComesUpBeforeTheMainScreenWasShown) {
  // Set before the sixty silent ticks, so that IsUpdate is the one thing that changes before the
  // icon appears.
  Videos().allBtnCanNotUpgrade = true;
  // Sixty ticks go well past the icon intervals of the constructor, the longest of which is 6, so
  // a schedule running early would show.
  for (int i = 0; i < 60; ++i) Videos().Tick();
  EXPECT_TRUE(Sent(MessageName::VideoTimeChangeAction).empty());
  EXPECT_TRUE(Sent(MessageName::FreeCoinGet).empty());
  EXPECT_TRUE(Sent(MessageName::FreeUpLevelStatusChange).empty());
  Videos().IsUpdate = true;
  Videos().Tick();
  EXPECT_TRUE(Videos().IsIconShow(RewardType::FREECOIN)) << "shown at once the first time";
  EXPECT_EQ(Sent(MessageName::FreeCoinGet).size(), 1u);
}

TEST_F(WatchVideoManagerTest, IconsComeUpOnTheirIntervalsCountedFromTheMainScreenAndFromWhenTheyLastWentDown) {
  Data().SetStrength(Big(0));  // the trainer cannot level up: the fill-strength icon is wanted
  Videos().IsUpdate = true;
  std::vector<std::pair<int, RewardType>> shown;
  for (int tick = 1; tick <= 12; ++tick) {
    // Messages from this size onwards were sent by this tick, which gives each its tick number.
    size_t before = sent.size();
    Videos().Tick();
    for (size_t i = before; i < sent.size(); ++i) {
      const MessageBody& body = sent[i];
      if (body.name == MessageName::VideoTimeChangeAction) shown.emplace_back(tick, body.param.at(0).As<RewardType>());
      // This message does not carry a reward type, so the type is filled in here.
      if (body.name == MessageName::FreeUpLevelStatusChange) shown.emplace_back(tick, RewardType::STRENGTHLEVLUP);
    }
    // Done after the messages of tick 4 are collected; the interval of 3 starts over from here and
    // brings the icon back at 7.
    if (tick == 4) Videos().HideVideoIcon(RewardType::AUTOCLICK);
  }
  // Each offer is listed once for each time it comes up. FREEDIAMOND stays up from tick 4, so
  // nothing is sent for it at 8 or 12.
  const std::vector<std::pair<int, RewardType>> expected = {
      {1, RewardType::FILLSTRENGTH},    // the first time at once
      {3, RewardType::AUTOCLICK},       // interval 3
      {4, RewardType::FREEDIAMOND},     // multiples of 4, while down
      {5, RewardType::STRENGTHLEVLUP},  // interval 5 (an offer on the upgrade button)
      {7, RewardType::AUTOCLICK},       // 3 after it went down at 4
  };
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(EventStatsHelper::IsContainRepeatStatsEvent("Free_Trainactionshow"));
}

TEST_F(WatchVideoManagerTest, EachRewardGrantsItsAmountAndDiamondsPayTheTypesPrice) {
  // The balance goes from 100 to 85 for the coins, to 75 for the strength and to 55 for the
  // upgrade.
  Data().SetDiamond(100);
  Data().SetStrength(Big(7));

  Grant(RewardType::FREECOIN, false);
  EXPECT_EQ(GeneralRewardManager::Instance().CurrentRewardType(), GeneralRewardType::COIN_ONLY);
  EXPECT_TRUE(SameAmount(GeneralRewardManager::Instance().CoinRewardOnly(), Big(2 * 900)));
  EXPECT_EQ(Data().Diamond(), 85);
  ASSERT_EQ(Sent(MessageName::OnWindowShow).size(), 1u);
  EXPECT_EQ(Sent(MessageName::OnWindowShow)[0].param.at(0).As<WindowID>(), WindowID::GeneralRewardView);
  EXPECT_TRUE(SameAmount(Data().Coin(), Big(0))) << "the coins come with the reward window's claim";

  Grant(RewardType::FREECOIN, true);
  EXPECT_TRUE(SameAmount(GeneralRewardManager::Instance().CoinRewardOnly(), Big(2 * 300)));
  EXPECT_EQ(Data().Diamond(), 85);

  for (bool isVideo : {true, false}) {
    Grant(RewardType::FREEDIAMOND, isVideo);
    EXPECT_EQ(GeneralRewardManager::Instance().CurrentRewardType(), GeneralRewardType::DIAMOND);
    // The amount waits in the reward manager; the balance stays at 85, neither charged nor raised
    // at this point.
    EXPECT_EQ(GeneralRewardManager::Instance().DiamondReward(), isVideo ? 10 : 5);
    EXPECT_EQ(Data().Diamond(), 85) << "free diamonds are never paid for";
  }

  Grant(RewardType::FILLSTRENGTH, false);
  EXPECT_TRUE(SameAmount(Data().Strength(), Record().StrengthMax));
  EXPECT_EQ(Sent(MessageName::VideoFillStrength).size(), 1u);
  EXPECT_EQ(Data().Diamond(), 75);

  Grant(RewardType::STRENGTHLEVLUP, false);
  // Diamonds buy the 60-second upgrade, not the 5 seconds of a video.
  EXPECT_EQ(Videos().GetBuffLaveTime(RewardType::STRENGTHLEVLUP), 60);
  EXPECT_EQ(Data().Diamond(), 55);
}

TEST_F(WatchVideoManagerTest, DiamondsAreEnoughWhenTheyCoverThePriceOrTheTypeHasNone) {
  struct Case {
    RewardType type;
    int64_t diamonds;
    bool enough;
  };
  // AUTOCLICK is tried on both sides of its price of 20 and FILLSTRENGTH one below its 10. The
  // last two types have no price, so a balance of 0 is enough.
  for (const Case& c : {Case{RewardType::AUTOCLICK, 19, false}, Case{RewardType::AUTOCLICK, 20, true},
                        Case{RewardType::FILLSTRENGTH, 9, false}, Case{RewardType::FREEDIAMOND, 0, true},
                        Case{RewardType::None, 0, true}}) {
    Data().SetDiamond(c.diamonds);
    Videos().SetCurrentRewardType(c.type);
    EXPECT_EQ(Videos().DiamondIsEnough(), c.enough) << RewardTypeText(c.type) << " with " << c.diamonds;
  }
}

TEST_F(WatchVideoManagerTest, TheTrainerCanLevelUpWhenTheStrengthHoldsThePriceExactly) {
  for (auto [strength, can] : {std::pair{9.0, false}, {10.0, true}, {11.0, true}}) {
    Data().SetStrength(Big(strength));
    EXPECT_EQ(Videos().TrainerIsCanUpLevel(), can) << strength;
  }
}

TEST_F(WatchVideoManagerTest, MilestoneCoinsAreIncomeTimesRewardTimeTimesTheQuizMultiplier) {
  EXPECT_TRUE(SameAmount(Videos().GetMilestoneCoins(), Big(2 * 120)));
  QuestionManager::Instance().SetAnswerMulti(0.5f);
  EXPECT_TRUE(SameAmount(Videos().GetMilestoneCoins(), Big(120)));
  // The reward is 2 × 120 × 0.5 = 120 and goes straight onto the 5 coins, without the claim step
  // that free coins need.
  Data().SetCoin(Big(5));
  Videos().GetMilestoneReward();
  EXPECT_TRUE(SameAmount(Data().Coin(), Big(125)));
}

}  // namespace
