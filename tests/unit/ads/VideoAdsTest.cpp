// The rewarded-video controller on the simulated network: what a show counts and sends, and how
// the outcome of a video reaches the request that asked for it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/VideoAds.h"
#include "platform/gui/Localization.h"
#include "support/WindowFixture.h"
#include "unit/ads/AdsTestFixture.h"

namespace {

using Strings = std::vector<std::string>;

constexpr const char* kAppId = "a0123456789abc";
constexpr const char* kAppKey = "0123456789abcdef0123456789abcdef";
// Init gives this id to the video controller, and the finish callback must report the same id as
// its placement.
constexpr const char* kVideoId = "b1111111111111";

class VideoAdsTest : public adstest::AdsTest {
 protected:
  VideoAdsTest() { AdManager::Instance().Init(kAppId, kAppKey, kVideoId, "b2222222222222", "b3333333333333"); }
  VideoAds& video() { return *AdManager::Instance().videoAds(); }
  // The records written since the last call.
  template <class Read>
  static Strings New(Read read, size_t& seen) {
    // The readers return the whole history, so the caller keeps in seen how much it has already
    // looked at. With seen at 2 and three records, just the third comes back. The min keeps the
    // start inside the list if it has become shorter than seen, in which case nothing is returned
    // and seen moves back to the current size.
    Strings all = read();
    Strings fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen, all.size())), all.end());
    seen = all.size();
    return fresh;
  }
};

TEST_F(VideoAdsTest, TheFirstTenthAndTwentiethVideosSendTheirEventOncePerInstallation) {
  const std::string every(AttributionHelper::watch_video());
  // The stored count is the one before the show, so 9 stands for the tenth video. The order of the
  // cases matters: the last one repeats 9 and expects no milestone event because the second case
  // has already sent it.
  struct Case {
    int storedCount;
    Strings tracked;
  } cases[] = {
      {0, {every, std::string(AttributionHelper::watch_video_1())}},
      {9, {every, std::string(AttributionHelper::watch_video_10())}},
      {10, {every}},
      {19, {every, std::string(AttributionHelper::watch_video_20())}},
      {9, {every}},  // the count was lowered: the tenth is not announced again
  };
  size_t seen = 0;
  for (const Case& c : cases) {
    CommonDataHandler::Instance().SetPlayVideoCount(c.storedCount);
    ASSERT_TRUE(video().IsReady());
    video().ShowAds(ShowAdPlace::FreeCoin);
    // The count rises with the show request itself, before any Step lets the video run.
    EXPECT_EQ(CommonDataHandler::Instance().PlayVideoCount(), c.storedCount + 1);
    EXPECT_EQ(New(Tracked, seen), c.tracked) << "video number " << c.storedCount + 1;
    // The step lets the next video load, which the IsReady check of the following round needs.
    Step();
  }
}

TEST_F(VideoAdsTest, AShowSendsTheTotalAndThePlacesOwnEvent) {
  struct Case {
    ShowAdPlace place;
    std::optional<std::string> placeEvent;
  } cases[] = {
      {ShowAdPlace::AutoClick, "Auto_Click action=click_ad"},
      {ShowAdPlace::StrengthFull, "Free_Strength action=click_ad"},
      {ShowAdPlace::StrengthFreeUpgrade, "Free_Train action=click_ad"},
      {ShowAdPlace::Milestone, "Mile_Stone action=click_ad"},
      {ShowAdPlace::OfflineReward, "Offline_Reward action=click_ad"},
      {ShowAdPlace::ShopFreeDiamond, "Shop_Free_Diamond action=play"},
      {ShowAdPlace::MainBannner, std::nullopt},
      {ShowAdPlace::TimeReward, std::nullopt},
  };
  size_t seen = 0;
  for (const Case& c : cases) {
    video().ShowAds(c.place);
    // The total is expected first and the place's own event second, since the lists are compared
    // in order. Places without an event of their own send just the total.
    Strings expected{"Watch_Video_Total action=play"};
    if (c.placeEvent) expected.push_back(*c.placeEvent);
    EXPECT_EQ(New(Sent, seen), expected) << ShowAdPlaceText(c.place);
    Step();
  }
}

TEST_F(VideoAdsTest, TheOutcomeReachesTheRequestAndAStartedVideoIsReported) {
  struct Case {
    sdk::AdNetworkMode mode;
    double watched;  // before the close button is clicked (normal mode only)
    std::string outcome;
    Strings impressions;
  } cases[] = {
      {sdk::AdNetworkMode::Instant, 0, "finished rewarded", {"incentive FreeDiamond"}},
      {sdk::AdNetworkMode::Normal, 3.2, "finished rewarded", {"incentive FreeDiamond"}},
      {sdk::AdNetworkMode::Normal, 1.0, "finished unrewarded", {"incentive FreeDiamond"}},
      {sdk::AdNetworkMode::Failing, 0, "failed", {}},
  };
  size_t seen = 0;
  for (const Case& c : cases) {
    SetMode(c.mode);
    // The load comes after the mode switch, and 1.1 s covers the one second of latency. A video is
    // expected to be ready even in failing mode, so there the failure has to come from the show.
    video().LoadAds();
    Run(1.1);
    ASSERT_TRUE(video().IsReady());
    std::string outcome;
    // The callbacks refer to this round's outcome, so each round must set its own before the show.
    video().SetListener(
        [&](const std::string& placement, bool rewarded) {
          EXPECT_EQ(placement, kVideoId);
          outcome = rewarded ? "finished rewarded" : "finished unrewarded";
        },
        [&] { outcome = "failed"; });
    video().ShowAds(ShowAdPlace::FreeDiamond);
    Step();
    // Only a video that stays on screen has to be watched and closed. The step after the close
    // gives the outcome time to arrive.
    if (sdk::AdMediation::IsFullScreenAdShowing()) {
      Run(c.watched);
      sdk::AdMediation::CloseFullScreenAd();
      Step();
    }
    EXPECT_EQ(outcome, c.outcome) << sdk::AdNetworkModeText(c.mode) << " " << c.watched;
    EXPECT_EQ(New(Impressions, seen), c.impressions) << sdk::AdNetworkModeText(c.mode);
  }
}

TEST_F(VideoAdsTest, ListenerCallbacksWaitForTheFirstLoad) {
  // A controller of its own is needed here, because AdManager's has already loaded in the
  // fixture's constructor.
  VideoAds fresh;
  bool called = false;
  fresh.SetListener([&](const std::string&, bool) { called = true; }, [&] { called = true; });
  EXPECT_EQ(fresh.videoCallbackListener(), nullptr) << "no listener is made before a load";
  // InitAds starts the first load and so creates the listener. Callbacks have to be set after this
  // point, since those passed earlier are dropped and not applied later.
  fresh.InitAds(kVideoId, "");
  ASSERT_NE(fresh.videoCallbackListener(), nullptr);
  EXPECT_FALSE(fresh.videoCallbackListener()->onVideoPlayFinish) << "the early callbacks were not kept";
}

}  // namespace

namespace {

// Pictures of the network's video overlay over the game, mid-countdown, in every language and
// on a tall phone, written to ScreenshotDir() for a person to look at.
class VideoOverlayScreens : public testsupport::WindowTest {};

TEST_F(VideoOverlayScreens, TheVideoMidCountdownCoversTheMainScreen) {
  sdk::AdMediation::Shutdown();
  sdk::AdMediation::SetSettings({.fillRate = 1, .loadLatencySeconds = 0.1, .videoSeconds = 15, .seed = 3});
  struct Shot {
    const char* language;
    int height;
  } shots[] = {{"English", 1920}, {"German", 1920}, {"French", 2340}, {"Japanese", 1920}};
  AdManager::Instance().Init(kAppId, kAppKey, kVideoId, "b2222222222222", "b3333333333333");
  Show(WindowID::MainView);
  for (const Shot& shot : shots) {
    // The screen size is set before the video is shown so that the overlay is laid out for it, and
    // the picture is taken at the same size.
    engine().App().screen = {1080, shot.height, 60};
    gui::Localization::SetLanguage(shot.language);
    // 0.2 s is enough for the 0.1 s load. Later rounds need no LoadAds, as each show brings the
    // next video.
    Run(0.2);
    VideoAds& video = *AdManager::Instance().videoAds();
    ASSERT_TRUE(video.IsReady());
    video.ShowAds(ShowAdPlace::FreeCoin);
    Run(6.4);
    // 15 s of video less the 6.4 s just run leaves 8.6 s. The tolerance allows for time moving in
    // whole frames.
    EXPECT_NEAR(sdk::AdMediation::VideoSecondsLeft(), 8.6, 0.05);
    auto file =
        ScreenshotDir() / ("ad_video_" + std::string(shot.language) + "_" + std::to_string(shot.height) + ".png");
    EXPECT_TRUE(Shoot(file, 1080, shot.height)) << file;
    sdk::AdMediation::CloseFullScreenAd();
    Step();
  }
  // The network's settings are static, so the shutdown keeps this 15-second video out of the tests
  // that follow.
  sdk::AdMediation::Shutdown();
}

}  // namespace
