// TrainerSaveModel: the trainer's persisted record, stored as one JSON object in the player data
// (TrainerData) with its members as keys, in this order; big numbers nest as their JSON objects.
// A member missing from a stored record reads as zero (NextMilestoneId 0 marks a record written
// before milestones existed); text that is not such a record is TrainerDataError.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/BigNumber.h"

// The stored trainer record is not JSON, or one of its members has the wrong type.
class TrainerDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TrainerSaveModel {
  BigNumber CoinAddSpeed;
  int32_t TrainerLevel = 0;
  double TrainerMuscle = 0;
  int32_t NextMilestoneId = 0;
  // The strength of a new trainer; the live balance is the player data's Strength.
  BigNumber Strength;
  BigNumber StrengthMax;
  BigNumber StrengthRecoveSpeed;
  int32_t StrengthLevel = 0;
  int32_t StrengthRecoveLevel = 0;
  int32_t OfflineRecoveLevel = 0;
  BigNumber OfflineStrengthRecoveSpeed;
  int32_t CoinClickLevel = 0;
  BigNumber CoinClickGetNum;
  BigNumber UpgradeTrainerLevelCost;
  BigNumber UpgradeStrengthLevelCost;
  BigNumber UpgradeStrengthRecoveLevelCost;
  BigNumber UpgradeOfflineStrengthRecoveLevelCost;
  BigNumber UpgradeCoinClickLevelCost;

  std::string ToJson() const;
  // TrainerDataError when the text is not a record.
  static TrainerSaveModel FromJson(std::string_view text);
};
