// GeneralRewardManager: the one pending lump reward (coins, diamonds, or strength and coins)
// that the general reward window shows and the screen under it hands out when it closes.
// Setters copy the amount, so a producer may keep changing its own number afterwards.
#pragma once

#include <cstdint>

#include "core/BigNumber.h"
#include "core/GeneralRewardType.h"
#include "ui/Singleton.h"

class GeneralRewardManager : public Singleton<GeneralRewardManager> {
 public:
  GeneralRewardType CurrentRewardType() const { return currentGeneralRewardType; }
  void SetCurrentRewardType(GeneralRewardType type) { currentGeneralRewardType = type; }
  const BigNumber& StrengthReward() const { return strengthReward; }
  void SetStrengthReward(const BigNumber& value) { strengthReward = value; }
  const BigNumber& CointhReward() const { return coinReward; }
  void SetCointhReward(const BigNumber& value) { coinReward = value; }
  const BigNumber& CoinRewardOnly() const { return coinRewardOnly; }
  void SetCoinRewardOnly(const BigNumber& value) { coinRewardOnly = value; }
  int32_t DiamondReward() const { return diamond; }
  void SetDiamondReward(int32_t value) { diamond = value; }

 private:
  friend class Singleton<GeneralRewardManager>;
  GeneralRewardManager() = default;

  GeneralRewardType currentGeneralRewardType = GeneralRewardType::None;
  BigNumber strengthReward;
  BigNumber coinReward;
  BigNumber coinRewardOnly;
  int32_t diamond = 0;
};
