/*
 * Turns an ad place into its name. The impression report sends this text, so changing a string
 * here changes what is reported.
 */
#include "ads/ShowAdPlace.h"

std::string_view ShowAdPlaceText(ShowAdPlace place) {
  switch (place) {
    case ShowAdPlace::Null: return "Null";
    case ShowAdPlace::AutoClick: return "AutoClick";
    case ShowAdPlace::StrengthFull: return "StrengthFull";
    case ShowAdPlace::FreeCoin: return "FreeCoin";
    case ShowAdPlace::FreeDiamond: return "FreeDiamond";
    case ShowAdPlace::StrengthFreeUpgrade: return "StrengthFreeUpgrade";
    case ShowAdPlace::TimeReward: return "TimeReward";
    case ShowAdPlace::Milestone: return "Milestone";
    case ShowAdPlace::OfflineReward: return "OfflineReward";
    case ShowAdPlace::ShopFreeDiamond: return "ShopFreeDiamond";
    case ShowAdPlace::MainBannner: return "MainBannner";
    case ShowAdPlace::Milestone_Close: return "Milestone_Close";
    case ShowAdPlace::RewardVideoViewClose: return "RewardVideoViewClose";
    case ShowAdPlace::ShopViewClose: return "ShopViewClose";
  }
  // Reached only by a number cast to the enum that matches no member. The switch has no default,
  // so a compiler can warn when a new place lacks its case.
  return "ShowAdPlace(unknown)";
}
