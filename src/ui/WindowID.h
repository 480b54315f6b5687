// WindowID: the names of the game's windows. Each window's template is stored under its id's
// name ("Windows/MainView"); Invaild (sic, the game's spelling) means no window.
#pragma once

#include <string_view>

enum class WindowID {
  Invaild = 0,
  LoadingView,
  MainView,
  SettingView,
  OfflineView,
  LanguageSelectView,
  AdsLoadingView,
  WarningView,
  ShopView,
  WatchVideoView,
  GuideView,
  GeneralRewardView,
  RolesSelectView,
  AnswerView,
  SaveFailedView,
};

// The member's name ("MainView"); "WindowID(unknown)" for a value outside the list.
std::string_view WindowIDText(WindowID id);
