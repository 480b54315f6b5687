#include "core/OfflineManager.h"

#include "config/AutoCsvReaderManager.h"

// Placeholder bodies until the offline earnings land.
int64_t OfflineManager::GetOfflineTime() const { return 0; }
BigNumber OfflineManager::GetOfflineCoins() const { return BigNumber(); }
BigNumber OfflineManager::GetOfflineStrength() const { return BigNumber(); }
bool OfflineManager::ShowOfflineView() { return false; }
std::string OfflineManager::OfflineTimeStr() const { return "00:00:00"; }
const BaseConfigCSVAutoModel& OfflineManager::BaseConfig() const { return AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative(); }
const std::vector<OfflineRewardConfigCSVAutoModel>& OfflineManager::OfflineConfigs() const {
  return AutoCsvReaderManager::Instance().OfflineRewardConfigCSVAutoModelList();
}
bool OfflineManager::IsDiamondEnough() const { return false; }
