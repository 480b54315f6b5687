// The free-upgrade video boost: while it runs, a trainer level-up costs no strength; the price
// still grows, and once the boost is over level-ups are paid again.
#include <gtest/gtest.h>

#include "ads/WatchVideoManager.h"
#include "config/AutoCsvReaderManager.h"
#include "core/TrainerManager.h"
#include "unit/core/EconomyFixture.h"

namespace {

using economytest::Big;
using economytest::SameAmount;

class FreeUpgradeTest : public economytest::EconomyTest {
 protected:
  FreeUpgradeTest() {
    BaseConfigCSVAutoModel& c = AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative();
    c.coin_add_base_cost = 10, c.coin_add_cost_multi = 2, c.strength_max_base_num = 100;
    c.free_train_limited_time_ad = 1;
  }
  TrainerManager& Trainer() { return TrainerManager::Instance(); }
};

TEST_F(FreeUpgradeTest, LevelUpsDuringTheBoostLeaveTheStrengthAndStillRaiseThePrice) {
  WatchVideoManager& videos = WatchVideoManager::Instance();
  videos.SetCurrentRewardType(RewardType::STRENGTHLEVLUP);
  videos.ActiveBuff(true);
  Data().SetStrength(Big(15));

  Trainer().UpgradeTrainerLevel();
  Trainer().UpgradeTrainerLevel();
  EXPECT_TRUE(SameAmount(Data().Strength(), Big(15)));
  EXPECT_EQ(Trainer().TrainerSaveModel().TrainerLevel, 3);
  EXPECT_TRUE(SameAmount(Trainer().TrainerSaveModel().UpgradeTrainerLevelCost, Big(40)));
  EXPECT_TRUE(Sent(MessageName::StrengthChangeAction).empty());

  videos.Tick();
  videos.Tick();  // a 1 s boost ends on the tick after it reads 0
  ASSERT_FALSE(videos.BuffIsActive(RewardType::STRENGTHLEVLUP));
  Data().SetStrength(Big(50));
  Trainer().UpgradeTrainerLevel();
  EXPECT_TRUE(SameAmount(Data().Strength(), Big(10)));
}

}  // namespace
