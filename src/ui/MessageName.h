// MessageName: the names of the messages on the game's bus (MessageManager). The numbers are
// in-process keys only: never stored, never sent; the text exists for log lines and errors.
#pragma once

#include <string_view>

enum class MessageName {
  OnWindowShow = 0,
  OnWindowClose = 1,
  ChangeLanguageAction = 2,
  UserTypeChangeAction = 3,
  DiamondChangeAction = 4,
  CoinChangeAction = 5,
  StrengthChangeAction = 6,
  LevelChangeAction = 7,
  TrainerLevelChangeAction = 8,
  UpdateTrainerImage = 9,
  VideoTimeChangeAction = 10,
  GuideStepClick = 11,
  BuffStatusChange = 12,
  FreeUpLevelStatusChange = 13,
  FreeCoinGet = 14,
  VideoFillStrength = 15,
};

// The member's name ("CoinChangeAction"); "MessageName(unknown)" for a value outside the list.
std::string_view MessageNameText(MessageName name);
