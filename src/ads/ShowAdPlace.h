// ShowAdPlace: where in the game an ad is shown. The member's name is also the place text sent
// with ad reports; 1 to 7 are numbered like the RewardType of the same reward.
#pragma once

#include <string_view>

enum class ShowAdPlace {
  Null = 0,
  AutoClick = 1,
  StrengthFull = 2,
  FreeCoin = 3,
  FreeDiamond = 4,
  StrengthFreeUpgrade = 5,
  TimeReward = 6,
  Milestone = 7,
  OfflineReward = 8,
  ShopFreeDiamond = 9,
  MainBannner = 10,
  Milestone_Close = 11,
  RewardVideoViewClose = 12,
  ShopViewClose = 13,
};

// The member's name ("OfflineReward"); "ShowAdPlace(unknown)" for a value outside the list.
std::string_view ShowAdPlaceText(ShowAdPlace place);
