// TrainerManager: the trainer economy. Owns the trainer's record (level, muscle rate, strength
// bar, income, the four functions and every price), pays the passive income of each game-clock
// tick, and performs the trainer level-up (paid in strength) and the function upgrades (paid in
// coins). All growth is one multiplication by a base_config factor per step, done on the stored
// number in place; the record is saved after every upgrade. Balances go through GameDataManager.
// Other code reads the record through TrainerSaveModel() and may keep references to its numbers:
// they are never replaced. Main thread only.
#pragma once

#include <cstdint>

#include "config/BaseConfigCSVAutoModel.h"
#include "config/TrainerConfigCSVAutoModel.h"
#include "core/BigNumber.h"
#include "core/TrainerFunctionType.h"
#include "core/TrainerSaveModel.h"
#include "platform/engine/Math.h"
#include "ui/Singleton.h"

// One trainer function as the main screen and the balance tools see it (copies).
struct TrainerFunctionState {
  BigNumber value;
  int32_t level = 0;
  BigNumber price;
  double valueFactor = 0;
  double priceFactor = 0;
  int32_t unlockLevel = 0;
};

class TrainerManager : public Singleton<TrainerManager> {
 public:
  // --- the record and its configuration
  const ::TrainerSaveModel& TrainerSaveModel() const { return trainerSaveData; }
  BaseConfigCSVAutoModel& BaseConfig() const { return baseConfig; }
  // The trainer image shown: taken from the current stage on first read in the process.
  int32_t CurrTrainerId();
  // The trainer_config row of the current level; see the .cpp for the rule.
  const TrainerConfigCSVAutoModel& GetTrainerConfigCSVAutoModel();
  // Where the figure stands in the current stage, for the chosen character.
  engine::Vec2 GetTrainerShowPos();

  // --- income
  // One second of play: coins += CoinAddSpeed, strength += StrengthRecoveSpeed (capped).
  void Tick();
  // One tap on the coin button; pays nothing until the button is unlocked.
  void ClickGetCoin();
  bool IsCanClickGetCoin() const;
  // The coin income the next trainer level adds (a new number).
  BigNumber NextTrainerLevelAddStrengthSpeed() const;

  // --- upgrades
  // Spends UpgradeTrainerLevelCost strength without testing it: callers level up only when
  // the strength bar holds the price.
  void UpgradeTrainerLevel();
  // One level of a function; false (and nothing changes) when the coins do not suffice. The
  // unlock level is the caller's to test.
  bool UpgradeStrengthLevel();
  bool UpgradeStrengthRecoverLevel();
  bool UpgradeOfflineRecoveLevel();
  bool UpgradeCoinClickLevel();
  // The upgrade of the given function (one of the four above).
  bool UpgradeFunction(TrainerFunctionType type);
  TrainerFunctionState FunctionState(TrainerFunctionType type) const;

  // --- the record
  void SaveData();
  void InitTrainerData();

 private:
  friend class Singleton<TrainerManager>;
  // Loads the record (or makes a new trainer) and saves it.
  TrainerManager();

  // Where one function keeps its level, value and price in the record, and its factors and
  // unlock level in base_config: the four functions side by side.
  using Record = ::TrainerSaveModel;
  struct FunctionColumns {
    int32_t Record::*level;
    BigNumber Record::*value;
    BigNumber Record::*price;
    float BaseConfigCSVAutoModel::*valueFactor;
    float BaseConfigCSVAutoModel::*priceFactor;
    int32_t BaseConfigCSVAutoModel::*unlockLevel;
  };
  // std::invalid_argument for a value outside the four.
  static const FunctionColumns& Columns(TrainerFunctionType type);
  void MigrateNextMilestoneId();
  void ReachMilestone();

  BaseConfigCSVAutoModel& baseConfig;
  Record trainerSaveData;
  const TrainerConfigCSVAutoModel* currTrainerConfigCSVAutoModel = nullptr;
  int32_t currTrainerId = 0;
};
