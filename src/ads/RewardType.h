// RewardType: the rewards a video (or diamonds) can buy. The numbers 1 to 7 coincide with the
// ShowAdPlace members of the same reward, and the watch-video window relies on that.
#pragma once

#include <string_view>

enum class RewardType {
  None = 0,
  AUTOCLICK = 1,
  FILLSTRENGTH = 2,
  FREECOIN = 3,
  FREEDIAMOND = 4,
  STRENGTHLEVLUP = 5,
  TIME = 6,
  MILESTONE = 7,
};

// The member's name ("AUTOCLICK"); "RewardType(unknown)" for a value outside the list.
std::string_view RewardTypeText(RewardType type);
