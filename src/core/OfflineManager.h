// OfflineManager: how long the player was away and what the trainer earned meanwhile, and the
// offer of that reward on return (or the clock warning when the device clock ran ahead).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/BaseConfigCSVAutoModel.h"
#include "config/OfflineRewardConfigCSVAutoModel.h"
#include "core/BigNumber.h"
#include "ui/Singleton.h"

class OfflineManager : public Singleton<OfflineManager> {
 public:
  // Seconds since the stored offline stamp, capped at offline_max_time; negative when the clock
  // was set back.
  int64_t GetOfflineTime() const;
  BigNumber GetOfflineCoins() const;
  BigNumber GetOfflineStrength() const;
  // Opens the offline window (or the clock warning); true when the offline window opened.
  bool ShowOfflineView();

  int64_t OfflineTime() const { return offlineTime; }
  void SetOfflineTime(int64_t value) { offlineTime = value; }
  bool IsTimeCheat() const { return isTimeCheat; }
  void SetIsTimeCheat(bool value) { isTimeCheat = value; }
  // OfflineTime as "hh:mm:ss" (hours may pass 24).
  std::string OfflineTimeStr() const;
  const BaseConfigCSVAutoModel& BaseConfig() const;
  const std::vector<OfflineRewardConfigCSVAutoModel>& OfflineConfigs() const;
  bool IsDiamondEnough() const;

 private:
  friend class Singleton<OfflineManager>;
  OfflineManager() = default;

  int64_t offlineTime = 0;
  bool isTimeCheat = false;
};
