// WatchVideoManager: the bookkeeping behind every video reward of the main screen: when each
// reward icon comes up (once a second, from the game clock's tick), what a watched video or a
// diamond payment grants, and the two timed boosts (automatic tapping, free trainer upgrades).
// Boosts and icons are not persisted: every start of the game begins with no boost and no icon
// (only the interstitial counters are player data).
// The per-type amounts, prices and intervals are read once, at creation; the interstitial
// switches and thresholds are read from the shared base configuration at each use, because the
// login's remote settings overwrite them there. Main thread only.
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
  // The icon (or, for FREECOIN and STRENGTHLEVLUP, the main screen's offer) is up.
  bool IsIconShow(RewardType type) const { return adIconShowTimeDic.contains(type); }

  // --- grants
  void HandleReward(bool isWatchVideo);
  bool DiamondIsEnough() const;
  bool TrainerIsCanUpLevel() const;
  // The milestone's coins before the quiz's multiplier: the income of the configured seconds.
  BigNumber GetMilestoneBaseCoins() const;
  // The base times the quiz's multiplier (1 for a right answer).
  BigNumber GetMilestoneCoins() const;
  void GetMilestoneReward();

  // The analytics event name of a reward type ("Auto_Click", ...); empty for the others.
  static std::string RewardTypeToEventKey(RewardType type);

  // --- interstitials at window closings
  // Whether the place's switch (and the master switch) allows an interstitial at all.
  bool IsCanPlayInterstitialAd(InterstitialPlace type) const;
  // The counting rule of each closing, for the window that closes to call. Each returns true
  // when it asked for an interstitial (shown only if one is ready).
  // Quiz window closed: every interstitial_ad_milestone_interval-th allowed closing.
  bool AnswerViewCloseInterstitial();
  // Milestone reward claimed: every claim, when allowed.
  bool MilestoneClaimInterstitial();
  // Watch-video window closed: at least interstitial_ad_show_time allowed closings, and at
  // least interstitial_ad_interval_time seconds since the last one shown here.
  bool RewardViewCloseInterstitial();
  // Shop closed: every interstitial_ad_shop_show_time-th allowed closing without a collected
  // reward (HavePayAction); clearing HavePayAction stays with the shop.
  bool ShopViewCloseInterstitial();

  RewardType CurrentRewardType() const { return currentRewardType; }
  void SetCurrentRewardType(RewardType type) { currentRewardType = type; }

  // Set by the main screen: no trainer function can be upgraded now.
  bool allBtnCanNotUpgrade = false;
  // Set by the main screen when it is shown; icons are scheduled only after that.
  bool IsUpdate = false;

 private:
  friend class Singleton<WatchVideoManager>;
  WatchVideoManager();

  // The tick counter at which the type's icon or boost last ended; null for types without one.
  int* LastEndTime(RewardType type);
  int ElapsedSinceEnd(RewardType type);
  int IntervalTime(RewardType type) const;
  static int Lookup(const std::map<RewardType, int>& table, RewardType type);
  // One second off a boost; it ends when the remaining time drops below `endBelow`.
  void CountDown(RewardType type, int endBelow);
  void ShowFreeCoinOffer();
  void ShowFreeUpgradeOffer();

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
  // A copy of the row at creation: the amounts, prices and intervals of this run.
  BaseConfigCSVAutoModel baseConfig;
};
