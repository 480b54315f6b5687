/*
 * Maps each window id to a string literal spelled exactly like its enumerator; templates are
 * stored under these names, so a changed spelling here changes which template a window's name
 * leads to.
 */
#include "ui/WindowID.h"

std::string_view WindowIDText(WindowID id) {
  switch (id) {
    case WindowID::Invaild: return "Invaild";
    case WindowID::LoadingView: return "LoadingView";
    case WindowID::MainView: return "MainView";
    case WindowID::SettingView: return "SettingView";
    case WindowID::OfflineView: return "OfflineView";
    case WindowID::LanguageSelectView: return "LanguageSelectView";
    case WindowID::AdsLoadingView: return "AdsLoadingView";
    case WindowID::WarningView: return "WarningView";
    case WindowID::ShopView: return "ShopView";
    case WindowID::WatchVideoView: return "WatchVideoView";
    case WindowID::GuideView: return "GuideView";
    case WindowID::GeneralRewardView: return "GeneralRewardView";
    case WindowID::RolesSelectView: return "RolesSelectView";
    case WindowID::AnswerView: return "AnswerView";
    case WindowID::SaveFailedView: return "SaveFailedView";
  }
  // Reached only by a value that matches no case, such as one cast from a number; with no default
  // label, compilers that check enum switches can warn when a new id lacks its case.
  return "WindowID(unknown)";
}
