/*
 * Turns a number of seconds away into coins and strength and decides whether to offer them.
 * GetOfflineTime only computes the seconds; the rewards and ShowOfflineView read offlineTime, so a
 * caller must store a value through SetOfflineTime first.
 */
#include "core/OfflineManager.h"

#include "ads/PlayVideoUtils.h"
#include "config/AutoCsvReaderManager.h"
#include "core/GameDataManager.h"
#include "core/TrainerManager.h"
#include "state/CommonDataHandler.h"
#include "state/TimeUtils.h"
#include "ui/GameUIUtils.h"

int64_t OfflineManager::GetOfflineTime() const {
  int64_t away = TimeUtils::GetCurrentUTSeconds() - CommonDataHandler::Instance().OfflineStamp();
  // Only the upper end is limited: with a cap of 7200, 9000 becomes 7200, while -50 stays -50.
  int64_t cap = BaseConfig().offline_max_time;
  return away > cap ? cap : away;
}

BigNumber OfflineManager::GetOfflineCoins() const {
  const std::vector<OfflineRewardConfigCSVAutoModel>& bands = OfflineConfigs();
  float multiplier = 0;
  if (!bands.empty()) {
    // Only the band's end is looked at: a time equal to one band's end already pays the next band.
    const OfflineRewardConfigCSVAutoModel* band = &bands.back();
    // The first match wins, so the rows must be in rising order. With ends 3600 and 7200, 4000
    // seconds takes the second row, and 9000 matches none and keeps the last.
    for (const OfflineRewardConfigCSVAutoModel& row : bands) {
      if (row.offline_max_time > offlineTime) {
        band = &row;
        break;
      }
    }
    multiplier = band->offline_multiplier;
  }
  BigNumber coins = TrainerManager::Instance().TrainerSaveModel().CoinAddSpeed;
  coins.Multiply(static_cast<double>(multiplier));
  coins.Multiply(static_cast<double>(offlineTime));
  return coins;
}

// The limit is on the gain alone, whatever strength is already held: 2 per second over 100 seconds
// with a maximum of 150 gives 150.
BigNumber OfflineManager::GetOfflineStrength() const {
  const ::TrainerSaveModel& trainer = TrainerManager::Instance().TrainerSaveModel();
  BigNumber strength = trainer.OfflineStrengthRecoveSpeed;
  strength.Multiply(static_cast<double>(offlineTime));
  BigNumber max = trainer.StrengthMax;
  return strength.IsBiggerThan(max) ? max : strength;
}

bool OfflineManager::ShowOfflineView() {
  // Tested before the cheat flag, so a short absence or a playing ad leaves isTimeCheat set for a
  // later call.
  if (offlineTime <= BaseConfig().offline_reward_min_time || PlayVideoUtils::Instance().isPlayAdsing) return false;
  if (isTimeCheat) {
    // The reward of this return is forfeited; OfflineTime stays until the next start or return.
    isTimeCheat = false;
    GameUIUtils::ShowWindow(WindowID::WarningView);
    return false;
  }
  GameUIUtils::ShowWindow(WindowID::OfflineView);
  return true;
}

std::string OfflineManager::OfflineTimeStr() const {
  return TimeUtils::GetTimeHour(static_cast<double>(offlineTime), false);
}

const BaseConfigCSVAutoModel& OfflineManager::BaseConfig() const {
  return AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative();
}

const std::vector<OfflineRewardConfigCSVAutoModel>& OfflineManager::OfflineConfigs() const {
  return AutoCsvReaderManager::Instance().OfflineRewardConfigCSVAutoModelList();
}

bool OfflineManager::IsDiamondEnough() const {
  return GameDataManager::Instance().CurrencyIsEnough(ItemType::Diamond, BaseConfig().offline_reward_diamond_cost);
}
