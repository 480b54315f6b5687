/*
 * Builds the table of window ids and template names on the first call and returns that same map
 * afterwards.
 */
#include "ui/UIResourceDefine.h"

const std::map<WindowID, std::string>& UIResourceDefine::windowTemplatePath() {
  static const std::map<WindowID, std::string> table = [] {
    std::map<WindowID, std::string> ids;
    // An id left out here is neither controlled nor loaded by the manager; a repeated one is
    // ignored by emplace.
    for (WindowID id : {WindowID::LoadingView, WindowID::MainView, WindowID::SettingView, WindowID::OfflineView,
                        WindowID::LanguageSelectView, WindowID::AdsLoadingView, WindowID::WarningView,
                        WindowID::ShopView, WindowID::WatchVideoView, WindowID::GuideView, WindowID::GeneralRewardView,
                        WindowID::RolesSelectView, WindowID::AnswerView, WindowID::SaveFailedView})
      ids.emplace(id, std::string(WindowIDText(id)));
    return ids;
  }();
  return table;
}
