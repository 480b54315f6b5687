#include "ads/WatchVideoManager.h"

// Placeholder bodies so the screens that ask about boosts build; the video rewards replace them.

WatchVideoManager::WatchVideoManager() = default;

void WatchVideoManager::Tick() {}
int WatchVideoManager::GetVideoBuffTime(RewardType) const { return 0; }
int WatchVideoManager::GetDiamondBuffTime(RewardType) const { return 0; }
int WatchVideoManager::GetNeedDiamondCount(RewardType) const { return 0; }
bool WatchVideoManager::BuffIsActive(RewardType type) const { return activeBuffLaveTimeDic.contains(type); }
int WatchVideoManager::GetBuffLaveTime(RewardType type) const {
  auto found = activeBuffLaveTimeDic.find(type);
  return found == activeBuffLaveTimeDic.end() ? 0 : found->second;
}
void WatchVideoManager::ActiveBuff(bool) {}
void WatchVideoManager::BuffInvalid(RewardType type) { activeBuffLaveTimeDic.erase(type); }
void WatchVideoManager::ShowVideoIcon(RewardType) {}
void WatchVideoManager::HideVideoIcon(RewardType type) { adIconShowTimeDic.erase(type); }
void WatchVideoManager::ResetTime(RewardType) {}
int WatchVideoManager::AdShowTime() { return adShowTime; }
void WatchVideoManager::HandleReward(bool) {}
bool WatchVideoManager::DiamondIsEnough() const { return false; }
bool WatchVideoManager::TrainerIsCanUpLevel() const { return false; }
BigNumber WatchVideoManager::GetMilestoneCoins() const { return BigNumber(); }
void WatchVideoManager::GetMilestoneReward() {}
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
bool WatchVideoManager::IsCanPlayInterstitialAd(InterstitialPlace) const { return false; }
