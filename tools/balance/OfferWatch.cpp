#include "OfferWatch.h"

#include <iterator>

#include "ads/WatchVideoManager.h"

namespace {

constexpr RewardType kOffers[] = {RewardType::AUTOCLICK,   RewardType::FILLSTRENGTH,   RewardType::FREECOIN,
                                  RewardType::FREEDIAMOND, RewardType::STRENGTHLEVLUP, RewardType::TIME};

}  // namespace

OfferWatch::OfferWatch() { WatchVideoManager::Instance().IsUpdate = true; }

void OfferWatch::PassOneSecond(int64_t playSeconds, bool nothingAffordable) {
  WatchVideoManager& videos = WatchVideoManager::Instance();
  // The icons' own countdowns run on frames, before the next tick of the game clock.
  for (auto it = showing_.begin(); it != showing_.end();) {
    RewardType type = it->first;
    if (--it->second > 0) {
      ++it;
      continue;
    }
    it = showing_.erase(it);
    videos.HideVideoIcon(type);
  }
  std::map<RewardType, bool> before;
  for (RewardType type : kOffers) before[type] = videos.IsIconShow(type);
  videos.allBtnCanNotUpgrade = nothingAffordable;
  videos.Tick();
  for (RewardType type : kOffers) {
    if (before[type] || !videos.IsIconShow(type)) continue;
    offers_.push_back({type, playSeconds});
    if (type != RewardType::STRENGTHLEVLUP) showing_[type] = videos.AdShowTime();
  }
}

void OfferWatch::BeforeLevelUp() {
  WatchVideoManager& videos = WatchVideoManager::Instance();
  // Opening the offer and closing its window, as the watch-video window's close does.
  if (videos.IsIconShow(RewardType::STRENGTHLEVLUP)) videos.HideVideoIcon(RewardType::STRENGTHLEVLUP);
}
