/*
 * Decides when reward offers appear, grants rewards, runs the timed boosts and picks when
 * interstitials play. Tick drives the offers: it counts the boosts down, advances a tick counter
 * and raises the offers that are due, which other classes hear of by message. HandleReward and
 * DiamondIsEnough work on currentRewardType, so it has to be set before either is called. The
 * interstitial checks keep their counts in CommonDataHandler.
 */
#include "ads/WatchVideoManager.h"

#include "ads/PlayVideoUtils.h"
#include "analytics/EventStatsHelper.h"
#include "config/AutoCsvReaderManager.h"
#include "core/GameDataManager.h"
#include "core/GameTimeManager.h"
#include "core/GeneralRewardManager.h"
#include "core/QuestionManager.h"
#include "core/TrainerManager.h"
#include "platform/engine/Log.h"
#include "state/CommonDataHandler.h"
#include "state/Saturating.h"
#include "ui/GameUIUtils.h"
#include "ui/MessageManager.h"

namespace {

void Send(MessageName name, RewardType type, bool flag) { MessageManager::Instance().SendMessage(name, {type, flag}); }

void Send(MessageName name, bool flag) { MessageManager::Instance().SendMessage(name, {flag}); }

int64_t Now() { return GameTimeManager::Instance().CurrentUtcSeconds; }

const BaseConfigCSVAutoModel& LiveConfig() { return AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative(); }

}  // namespace

// The amounts are copied into maps of int here, so a later change of the configuration does not
// reach these tables, unlike the interstitial checks, which ask LiveConfig on each call.
WatchVideoManager::WatchVideoManager() : baseConfig(AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative()) {
  const BaseConfigCSVAutoModel& c = baseConfig;
  buffContinuedDic = {
      {RewardType::AUTOCLICK, c.auto_click_coin_ad_time}, {RewardType::FREECOIN, c.extra_coin_reward_ad_time},
      {RewardType::FREEDIAMOND, c.free_diamond_ad_num},   {RewardType::STRENGTHLEVLUP, c.free_train_limited_time_ad},
      {RewardType::TIME, c.time_travel_limited_time_ad},  {RewardType::MILESTONE, c.mile_stone_ad_multi},
  };
  buffDiamondContinuedDic = {
      {RewardType::AUTOCLICK, c.auto_click_coin_diamond_time},
      {RewardType::FREECOIN, c.extra_coin_reward_diamond_time},
      {RewardType::FREEDIAMOND, c.free_diamond_num},
      {RewardType::STRENGTHLEVLUP, c.free_train_limited_time_diamond},
      {RewardType::TIME, c.time_travel_limited_time_diamond},
      {RewardType::MILESTONE, c.mile_stone_diamond_multi},
  };
  // FREEDIAMOND has no entry, so its price reads 0 and DiamondIsEnough answers true for it.
  buffBuyPriceDic = {
      {RewardType::AUTOCLICK, c.auto_click_coin_diamond_cost},
      {RewardType::FILLSTRENGTH, c.free_strength_refill_diamond_cost},
      {RewardType::FREECOIN, c.extra_coin_reward_diamond_cost},
      {RewardType::STRENGTHLEVLUP, c.free_train_diamond_cost},
      {RewardType::TIME, c.time_travel_diamond_cost},
      {RewardType::MILESTONE, c.mile_stone_diamond_cost},
  };
  // The fill-strength entry is kept although its icon follows fill_strength_ad_interval_time.
  adIntervalTimeDic = {
      {RewardType::AUTOCLICK, c.auto_click_coin_ad_cd},           {RewardType::FILLSTRENGTH, c.free_strength_refill_cd},
      {RewardType::FREECOIN, c.extra_coin_reward_ad_cd},          {RewardType::FREEDIAMOND, c.free_diamond_cd},
      {RewardType::STRENGTHLEVLUP, c.free_train_limited_time_cd}, {RewardType::TIME, c.time_travel_cd},
  };
}

// --- the tick

void WatchVideoManager::Tick() {
  // The two boosts do not run out while a video is on screen (or loading).
  if (!PlayVideoUtils::Instance().isPlayAdsing) {
    // The second argument is the lowest reading at which the boost goes on. Starting from 3, auto
    // click reads 2, then 1, and ends at 0 on the third tick; the free upgrade survives 0 and ends
    // on the fourth.
    CountDown(RewardType::AUTOCLICK, 1);
    // Intended: the free upgrade still holds on the tick on which it reads 0.
    CountDown(RewardType::STRENGTHLEVLUP, 0);
  }
  // The boosts above run down even while this is false; only the offers and their tick counter
  // stand still.
  if (!IsUpdate) return;
  refrushIntervalTime += 1;

  if (!IsIconShow(RewardType::AUTOCLICK) &&
      ElapsedSinceEnd(RewardType::AUTOCLICK) >= IntervalTime(RewardType::AUTOCLICK) &&
      TrainerManager::Instance().IsCanClickGetCoin() && !BuffIsActive(RewardType::AUTOCLICK))
    ShowVideoIcon(RewardType::AUTOCLICK);

  // Due on multiples of the tick counter, not a set time after the last offer: with 60, an icon
  // still up at tick 120 puts the next chance off to 180. The test for a positive interval must
  // come before the modulo, which would otherwise divide by zero.
  int fillInterval = baseConfig.fill_strength_ad_interval_time;
  bool fillDue = !IsIconShow(RewardType::FILLSTRENGTH) && fillInterval > 0 && refrushIntervalTime % fillInterval == 0;
  // Despite its name, the flag is true once the first offer has been made. Until then the offer
  // ignores the interval and comes as soon as no free upgrade is active and the trainer cannot
  // level up.
  if ((!isFristShowMaxStrengthAdIcon || fillDue) && !BuffIsActive(RewardType::STRENGTHLEVLUP) &&
      !TrainerIsCanUpLevel()) {
    isFristShowMaxStrengthAdIcon = true;
    ShowVideoIcon(RewardType::FILLSTRENGTH);
  }

  if (allBtnCanNotUpgrade &&
      (!isFristShowFreeCoinAdIcon || (!IsIconShow(RewardType::FREECOIN) &&
                                      ElapsedSinceEnd(RewardType::FREECOIN) >= IntervalTime(RewardType::FREECOIN))))
    ShowFreeCoinOffer();

  int diamondInterval = IntervalTime(RewardType::FREEDIAMOND);
  if (!IsIconShow(RewardType::FREEDIAMOND) && diamondInterval > 0 && refrushIntervalTime % diamondInterval == 0)
    ShowVideoIcon(RewardType::FREEDIAMOND);

  if (!IsIconShow(RewardType::STRENGTHLEVLUP) && !BuffIsActive(RewardType::STRENGTHLEVLUP) &&
      ElapsedSinceEnd(RewardType::STRENGTHLEVLUP) >= IntervalTime(RewardType::STRENGTHLEVLUP))
    ShowFreeUpgradeOffer();
}

void WatchVideoManager::CountDown(RewardType type, int endBelow) {
  auto found = activeBuffLaveTimeDic.find(type);
  if (found == activeBuffLaveTimeDic.end()) return;
  found->second -= 1;
  // BuffInvalid erases the entry, so the iterator must not be used after this call.
  if (found->second < endBelow) BuffInvalid(type);
}

// The two offers the main screen shows itself (not in the icon strip).
void WatchVideoManager::ShowFreeCoinOffer() {
  isFristShowFreeCoinAdIcon = true;
  adIconShowTimeDic[RewardType::FREECOIN] = Now();
  EventStatsHelper::OnEvent("Free_Coins", "action", "show");
  Send(MessageName::FreeCoinGet, true);
}

void WatchVideoManager::ShowFreeUpgradeOffer() {
  adIconShowTimeDic[RewardType::STRENGTHLEVLUP] = Now();
  EventStatsHelper::OnEvent("Free_Train", "action", "show");
  Send(MessageName::FreeUpLevelStatusChange, true);
}

// The names are easy to mix up: freeCoinsIconLastShowTime belongs to auto click,
// freeCoinIconLastShowTime to the free coins. Each holds the tick at which an offer or boost
// ended, not when it was shown. Fill strength and free diamonds need none, since Tick raises them
// on multiples of its counter.
int* WatchVideoManager::LastEndTime(RewardType type) {
  switch (type) {
    case RewardType::AUTOCLICK: return &freeCoinsIconLastShowTime;
    case RewardType::FREECOIN: return &freeCoinIconLastShowTime;
    case RewardType::STRENGTHLEVLUP: return &freeUpgradeIconLastShowTime;
    default: return nullptr;
  }
}

int WatchVideoManager::ElapsedSinceEnd(RewardType type) {
  const int* last = LastEndTime(type);
  return refrushIntervalTime - (last ? *last : 0);
}

int WatchVideoManager::IntervalTime(RewardType type) const { return Lookup(adIntervalTimeDic, type); }

int WatchVideoManager::Lookup(const std::map<RewardType, int>& table, RewardType type) {
  auto found = table.find(type);
  return found == table.end() ? 0 : found->second;
}

// --- configured amounts

int WatchVideoManager::GetVideoBuffTime(RewardType type) const { return Lookup(buffContinuedDic, type); }
int WatchVideoManager::GetDiamondBuffTime(RewardType type) const { return Lookup(buffDiamondContinuedDic, type); }
int WatchVideoManager::GetNeedDiamondCount(RewardType type) const { return Lookup(buffBuyPriceDic, type); }

// --- boosts

bool WatchVideoManager::BuffIsActive(RewardType type) const { return activeBuffLaveTimeDic.contains(type); }

// A 0 does not prove that the boost is over, because the free upgrade is still active at 0;
// BuffIsActive tells the two apart.
int WatchVideoManager::GetBuffLaveTime(RewardType type) const { return Lookup(activeBuffLaveTimeDic, type); }

void WatchVideoManager::ActiveBuff(bool isVideo) {
  RewardType type = currentRewardType;
  int amount = isVideo ? GetVideoBuffTime(type) : GetDiamondBuffTime(type);
  // Boosts stack: a second one adds to what is left of the first.
  activeBuffLaveTimeDic[type] = amount + GetBuffLaveTime(type);
  // Sent after the new time is stored, so a listener that asks for it gets the sum: 120 on top of
  // 30 left reads 150.
  Send(MessageName::BuffStatusChange, type, true);
}

void WatchVideoManager::BuffInvalid(RewardType type) {
  // Makes the interval run from the end of the boost, not from when its icon went down. With an
  // interval of 60 and a boost ending at tick 500, the offer returns at tick 560 at the earliest.
  ResetTime(type);
  activeBuffLaveTimeDic.erase(type);
  Send(MessageName::BuffStatusChange, type, false);
}

// --- reward icons

void WatchVideoManager::ShowVideoIcon(RewardType type) {
  Send(MessageName::VideoTimeChangeAction, type, true);
  adIconShowTimeDic[type] = Now();
}

void WatchVideoManager::HideVideoIcon(RewardType type) {
  ResetTime(type);
  adIconShowTimeDic.erase(type);
}

void WatchVideoManager::ResetTime(RewardType type) {
  if (int* last = LastEndTime(type)) *last = refrushIntervalTime;
}

int WatchVideoManager::AdShowTime() {
  // 0 stands for "not read yet", so the first non-zero value is kept from then on.
  if (adShowTime == 0) adShowTime = baseConfig.ad_show_time;
  return adShowTime;
}

// --- grants

void WatchVideoManager::HandleReward(bool isWatchVideo) {
  // Held in a local so that the grant and the price below belong to the same type, even if a
  // message handler changes currentRewardType meanwhile.
  RewardType type = currentRewardType;
  int amount = isWatchVideo ? GetVideoBuffTime(type) : GetDiamondBuffTime(type);
  GameDataManager& goods = GameDataManager::Instance();
  const ::TrainerSaveModel& trainer = TrainerManager::Instance().TrainerSaveModel();
  switch (type) {
    case RewardType::None:
      engine::Log::Warning("WatchVideoManager: a reward was granted with no reward type set");
      return;
    case RewardType::FILLSTRENGTH:
      goods.GoodsChange(ItemType::Strength, trainer.StrengthMax, true);
      Send(MessageName::VideoFillStrength, true);
      break;
    case RewardType::FREECOIN: {
      // A copy, because Multiply changes its object in place and must not touch the trainer's own
      // speed. A speed of 50 and an amount of 300 give 15000 coins.
      BigNumber coins = trainer.CoinAddSpeed;
      coins.Multiply(amount);
      GeneralRewardManager::Instance().SetCurrentRewardType(GeneralRewardType::COIN_ONLY);
      GeneralRewardManager::Instance().SetCoinRewardOnly(coins);
      GameUIUtils::ShowWindow(WindowID::GeneralRewardView);
      break;
    }
    case RewardType::FREEDIAMOND:
      // Never paid for: the diamond amount is what closing the offer grants for free.
      GeneralRewardManager::Instance().SetCurrentRewardType(GeneralRewardType::DIAMOND);
      GeneralRewardManager::Instance().SetDiamondReward(amount);
      GameUIUtils::ShowWindow(WindowID::GeneralRewardView);
      // Leaves before the charge at the end, so isWatchVideo only picks the amount here and costs
      // nothing when false.
      return;
    default: ActiveBuff(isWatchVideo); break;
  }
  // Charged after the grant and without a look at the balance: a caller that passes false has to
  // ask DiamondIsEnough first, as the diamond button does.
  if (!isWatchVideo) goods.GoodsChange(ItemType::Diamond, GetNeedDiamondCount(type), false);
}

bool WatchVideoManager::DiamondIsEnough() const {
  if (!buffBuyPriceDic.contains(currentRewardType)) return true;
  return GameDataManager::Instance().CurrencyIsEnough(ItemType::Diamond, GetNeedDiamondCount(currentRewardType));
}

bool WatchVideoManager::TrainerIsCanUpLevel() const {
  BigNumber cost = TrainerManager::Instance().TrainerSaveModel().UpgradeTrainerLevelCost;
  return GameDataManager::Instance().StrengthCount().IsBiggerThan(cost);
}

BigNumber WatchVideoManager::GetMilestoneBaseCoins() const {
  BigNumber coins = TrainerManager::Instance().TrainerSaveModel().CoinAddSpeed;
  coins.Multiply(baseConfig.mile_stone_coin_reward_time);
  return coins;
}

// A speed of 20, a reward time of 60 and an answer multiplier of 2 give 20 * 60 * 2 = 2400 coins.
BigNumber WatchVideoManager::GetMilestoneCoins() const {
  BigNumber coins = GetMilestoneBaseCoins();
  coins.Multiply(QuestionManager::Instance().AnswerMulti());
  return coins;
}

void WatchVideoManager::GetMilestoneReward() {
  GameDataManager::Instance().GoodsChange(ItemType::Coin, GetMilestoneCoins(), true);
}

// "Free_Coins" and "Free_Train" repeat the literals in the two offer functions above. Keep them
// equal, or shows and diamond clicks land under different events.
std::string WatchVideoManager::RewardTypeToEventKey(RewardType type) {
  switch (type) {
    case RewardType::AUTOCLICK: return "Auto_Click";
    case RewardType::FILLSTRENGTH: return "Free_Strength";
    case RewardType::FREECOIN: return "Free_Coins";
    case RewardType::FREEDIAMOND: return "Free_Diamond";
    case RewardType::STRENGTHLEVLUP: return "Free_Train";
    case RewardType::TIME: return "Time_Travel";
    case RewardType::MILESTONE: return "Mile_Stone";
    default: return "";
  }
}

// --- interstitials

bool WatchVideoManager::IsCanPlayInterstitialAd(InterstitialPlace type) const {
  const BaseConfigCSVAutoModel& c = LiveConfig();
  // Intended: only 0 switches everything off; each place then needs exactly 1.
  if (c.interstitial_ad_control == 0) return false;
  switch (type) {
    case InterstitialPlace::Shop_close: return c.interstitial_ad_shop_control == 1;
    case InterstitialPlace::Answer_close: return c.interstitial_ad_milestone_control == 1;
    case InterstitialPlace::Reward_close: return c.interstitial_ad_show_time_control == 1;
  }
  return false;
}

bool WatchVideoManager::AnswerViewCloseInterstitial() {
  if (!IsCanPlayInterstitialAd(InterstitialPlace::Answer_close)) return false;
  CommonDataHandler& data = CommonDataHandler::Instance();
  // Closes count only while the switch is on. With an interval of 3, the first two closes store 1
  // and 2, and the third asks for the ad and stores 0.
  int32_t count = Saturating::Increment(data.AnswerViewCloseCount());
  // At or past the threshold, so that a threshold lowered by the remote settings still fires.
  bool show = count >= LiveConfig().interstitial_ad_milestone_interval;
  data.SetAnswerViewCloseCount(show ? 0 : count);
  if (show) PlayVideoUtils::Instance().ShowInterstitial(ShowAdPlace::Milestone_Close);
  return show;
}

// Shares the switch and the ad place of the answer window's close, but neither reads nor resets
// its count, so a claim asks for an ad whenever the switch allows it.
bool WatchVideoManager::MilestoneClaimInterstitial() {
  if (!IsCanPlayInterstitialAd(InterstitialPlace::Answer_close)) return false;
  PlayVideoUtils::Instance().ShowInterstitial(ShowAdPlace::Milestone_Close);
  return true;
}

bool WatchVideoManager::RewardViewCloseInterstitial() {
  if (!IsCanPlayInterstitialAd(InterstitialPlace::Reward_close)) return false;
  CommonDataHandler& data = CommonDataHandler::Instance();
  const BaseConfigCSVAutoModel& c = LiveConfig();
  int32_t count = Saturating::Increment(data.VideoViewClickCount());
  int64_t now = Now();
  // Both limits must be met, and a close too soon after the last ad keeps its count. With limits
  // of 3 and 60 s, a third close at 40 s stores 3, and a fourth at 70 s asks for the ad.
  bool show = count >= c.interstitial_ad_show_time &&
              now - data.LastInterstitialAdPlayTime() >= c.interstitial_ad_interval_time;
  data.SetVideoViewClickCount(show ? 0 : count);
  if (!show) return false;
  data.SetLastInterstitialAdPlayTime(now);
  PlayVideoUtils::Instance().ShowInterstitial(ShowAdPlace::RewardVideoViewClose);
  return true;
}

bool WatchVideoManager::ShopViewCloseInterstitial() {
  CommonDataHandler& data = CommonDataHandler::Instance();
  // Once HavePayAction is true, closing the shop brings no ad and is not counted either.
  if (!IsCanPlayInterstitialAd(InterstitialPlace::Shop_close) || data.HavePayAction()) return false;
  int32_t count = Saturating::Increment(data.ShopViewCloseCount());
  bool show = count >= LiveConfig().interstitial_ad_shop_show_time;
  data.SetShopViewCloseCount(show ? 0 : count);
  if (show) PlayVideoUtils::Instance().ShowInterstitial(ShowAdPlace::ShopViewClose);
  return show;
}
