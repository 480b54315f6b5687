// OfferWatch: the video offers of the main screen as a player who never watches one meets
// them. Drives the game's own WatchVideoManager once a second of play, and stands in for the
// main screen around it: icons in the strip and the free-coins offer time out after
// ad_show_time; the free-training offer stays in place of the Train button until the player's
// next level-up, which opens and closes it first. Records every offer that comes up.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "PacingLog.h"
#include "ads/RewardType.h"

class OfferWatch {
 public:
  // The main screen is up from now on: offers start coming.
  OfferWatch();

  // One second of play; `nothingAffordable`: no trainer function can be bought now.
  void PassOneSecond(int64_t playSeconds, bool nothingAffordable);
  // The player is about to level up: an offer on the Train button is dismissed first.
  void BeforeLevelUp();

  const std::vector<VideoOffer>& Offers() const { return offers_; }

 private:
  // Seconds left on screen of each offer that times out.
  std::map<RewardType, int> showing_;
  std::vector<VideoOffer> offers_;
};
