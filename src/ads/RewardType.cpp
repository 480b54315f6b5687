/*
 * Turns a reward type into its name, as the icon strip's warning prints it; a number that matches
 * no member gets past the switch to the last line.
 */
#include "ads/RewardType.h"

std::string_view RewardTypeText(RewardType type) {
  switch (type) {
    case RewardType::None: return "None";
    case RewardType::AUTOCLICK: return "AUTOCLICK";
    case RewardType::FILLSTRENGTH: return "FILLSTRENGTH";
    case RewardType::FREECOIN: return "FREECOIN";
    case RewardType::FREEDIAMOND: return "FREEDIAMOND";
    case RewardType::STRENGTHLEVLUP: return "STRENGTHLEVLUP";
    case RewardType::TIME: return "TIME";
    case RewardType::MILESTONE: return "MILESTONE";
  }
  return "RewardType(unknown)";
}
