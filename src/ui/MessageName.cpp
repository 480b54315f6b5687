/*
 * Looks up a message's text by its number in a fixed table.
 */
#include "ui/MessageName.h"

#include <array>

std::string_view MessageNameText(MessageName name) {
  static constexpr std::array<std::string_view, 16> kNames{
      "OnWindowShow",         "OnWindowClose",           "ChangeLanguageAction",
      "UserTypeChangeAction", "DiamondChangeAction",     "CoinChangeAction",
      "StrengthChangeAction", "LevelChangeAction",       "TrainerLevelChangeAction",
      "UpdateTrainerImage",   "VideoTimeChangeAction",   "GuideStepClick",
      "BuffStatusChange",     "FreeUpLevelStatusChange", "FreeCoinGet",
      "VideoFillStrength",
  };
  // Table order must match the enum: CoinChangeAction is 5 and reads kNames[5]. A negative value
  // wraps to a huge index and gets the unknown text.
  auto index = static_cast<size_t>(name);
  return index < kNames.size() ? kNames[index] : "MessageName(unknown)";
}
