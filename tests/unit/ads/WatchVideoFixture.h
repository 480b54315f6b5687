// The watch-video window over the main screen, with the stand-in ad controller of the video-flow
// tests (readiness a flag, the SDK's close report fired by hand) and the reward amounts chosen
// per test before WatchVideoManager reads them. Interstitials are off unless a test turns them on,
// and the guide is done.
#pragma once

#include <string>

#include "ads/PlayVideoUtils.h"
#include "ads/RewardHelperBase.h"
#include "ads/WatchVideoManager.h"
#include "ads/WatchVideoView.h"
#include "config/AutoCsvReaderManager.h"
#include "platform/gui/Label.h"
#include "state/CommonDataHandler.h"
#include "ui/GameUIUtils.h"
#include "unit/ads/VideoFlowFixture.h"
#include "unit/core/MainViewFixture.h"

namespace watchvideotest {

class WatchVideoTest : public mainviewtest::MainViewTest {
 protected:
  WatchVideoTest() {
    ads.Install();
    Config().interstitial_ad_control = 0;
    // The guide done: its pop-up would cover the main screen.
    CommonDataHandler::Instance().SetCurrentCompleteGuideIndex(5);
  }

  // The live base configuration; WatchVideoManager copies its amounts when first used.
  static BaseConfigCSVAutoModel& Config() { return AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative(); }
  static WatchVideoManager& Manager() { return WatchVideoManager::Instance(); }

  void OpenReward(RewardType type) {
    Manager().SetCurrentRewardType(type);
    Show(WindowID::WatchVideoView);
  }
  WatchVideoView* View() { return Window<WatchVideoView>(WindowID::WatchVideoView); }
  static bool IsOpen() { return GameUIUtils::HasShowWindow(WindowID::WatchVideoView); }

  // A widget of the panel of the current reward type (the panels repeat their names).
  engine::GameObject* Member(const std::string& name) {
    WatchVideoView* view = View();
    RewardHelperBase* panel = view ? view->Panel(Manager().CurrentRewardType()) : nullptr;
    engine::GameObject* found = panel ? panel->gameObject()->FindDescendant(name) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  std::string Text(const std::string& name) {
    engine::GameObject* object = Member(name);
    return object ? object->GetComponent<gui::Label>()->text() : "";
  }
  bool ClickMember(const std::string& name) {
    engine::GameObject* object = Member(name);
    return object && Click(*object);
  }
  bool ClickClose() {
    engine::GameObject* close = Find(WindowID::WatchVideoView, "CloseBtn");
    return close && Click(*close);
  }

  // The player watches the video to its end (or not), and the next clock tick delivers it.
  void WatchVideo(bool rewarded) {
    ads.Close(rewarded);
    PlayVideoUtils::Instance().UpdateVideoStatus();
    Step();
  }

  videoflowtest::FakeAds ads;
};

}  // namespace watchvideotest
