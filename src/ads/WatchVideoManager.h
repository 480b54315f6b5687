// WatchVideoManager: the bookkeeping behind every video reward of the main screen: when each
// reward icon comes up (once a second, from the game clock's tick), what a watched video or a
// diamond payment grants, and the two timed boosts (automatic tapping, free trainer upgrades).
// Nothing here is persisted; every start of the game begins with no boost and no icon.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "ads/InterstitialPlace.h"
#include "ads/RewardType.h"
#include "config/BaseConfigCSVAutoModel.h"
#include "core/BigNumber.h"
#include "ui/Singleton.h"

class WatchVideoManager : public Singleton<WatchVideoManager> {
 public:
  // The once-a-second step: boost countdowns, then (once the main screen has been shown) the
  // icon timing.
  void Tick();

  // --- configured amounts per reward type (0 when the type has none)
  int GetVideoBuffTime(RewardType type) const;
  int GetDiamondBuffTime(RewardType type) const;
  int GetNeedDiamondCount(RewardType type) const;

  // --- boosts
  bool BuffIsActive(RewardType type) const;
  // Remaining seconds of an active boost; 0 when inactive.
  int GetBuffLaveTime(RewardType type) const;
  // Starts (or lengthens) the boost of CurrentRewardType by its video or diamond amount.
  void ActiveBuff(bool isVideo);
  void BuffInvalid(RewardType type);

  // --- reward icons
  void ShowVideoIcon(RewardType type);
  void HideVideoIcon(RewardType type);
  void ResetTime(RewardType type);
  // Seconds an icon stays up (ad_show_time).
  int AdShowTime();

  // --- grants
  void HandleReward(bool isWatchVideo);
  bool DiamondIsEnough() const;
  bool TrainerIsCanUpLevel() const;
  BigNumber GetMilestoneCoins() const;
  void GetMilestoneReward();

  // The analytics event name of a reward type ("Auto_Click", ...); empty for the others.
  static std::string RewardTypeToEventKey(RewardType type);
  bool IsCanPlayInterstitialAd(InterstitialPlace type) const;

  RewardType CurrentRewardType() const { return currentRewardType; }
  void SetCurrentRewardType(RewardType type) { currentRewardType = type; }

  // Set by the main screen: no trainer function can be upgraded now.
  bool allBtnCanNotUpgrade = false;
  // Set by the main screen when it is shown; icons are scheduled only after that.
  bool IsUpdate = false;

 private:
  friend class Singleton<WatchVideoManager>;
  WatchVideoManager();

  RewardType currentRewardType = RewardType::None;
  int32_t adShowTime = 0;
  std::map<RewardType, int> buffContinuedDic;
  std::map<RewardType, int> buffDiamondContinuedDic;
  std::map<RewardType, int> buffBuyPriceDic;
  std::map<RewardType, int> adIntervalTimeDic;
  std::map<RewardType, int> activeBuffLaveTimeDic;
  std::map<RewardType, int64_t> adIconShowTimeDic;
  int refrushIntervalTime = 0;
  int freeCoinsIconLastShowTime = 0;
  int freeCoinIconLastShowTime = 0;
  int freeUpgradeIconLastShowTime = 0;
  bool isFristShowMaxStrengthAdIcon = false;
  bool isFristShowFreeCoinAdIcon = false;
  BaseConfigCSVAutoModel baseConfig;
};
