#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "ads/AdsLoadingView.h"
#include "ads/PlayVideoUtils.h"
#include "platform/sdk/AdMediation.h"
#include "support/WindowFixture.h"
#include "unit/ads/VideoFlowFixture.h"

namespace {

using videoflowtest::Caller;
using videoflowtest::SetPlatform;

class PlayVideoUtilsTest : public videoflowtest::VideoFlowTest<testsupport::WindowTest> {
 protected:
  PlayVideoUtils& Videos() { return PlayVideoUtils::Instance(); }
  bool LoadingShown() { return GameUIUtils::HasShowWindow(WindowID::AdsLoadingView); }
};

TEST_F(PlayVideoUtilsTest, AnEditorOrDesktopBuildSucceedsAtTheNextTickWithoutAnAd) {
  SetPlatform(engine::RuntimePlatform::Editor);
  // A video is ready on purpose: the empty videosShown and the zero readiness checks below then
  // prove that the platform decided, not a lack of ads.
  ads.ready = true;
  Caller caller;
  Videos().PlayAds(caller.Callback(), ShowAdPlace::FreeCoin);
  // The result is an optional, so EXPECT_FALSE here means that no answer has come yet. An answer
  // of false is checked with EXPECT_EQ against false.
  EXPECT_FALSE(caller.result) << "results wait for the tick";
  Frames(1.0);
  EXPECT_EQ(caller.result, true);
  EXPECT_TRUE(ads.videosShown.empty());
  EXPECT_EQ(ads.readyChecks, 0);
  EXPECT_FALSE(LoadingShown());
  EXPECT_FALSE(Videos().isPlayAdsing);
}

TEST_F(PlayVideoUtilsTest, AReadyVideoIsShownAndItsCloseDecidesTheResultAtTheNextTick) {
  struct Case {
    const char* name;
    void (*end)(videoflowtest::FakeAds&);
    bool expected;
  };
  // The lambdas capture nothing, so they convert to the plain function pointer in Case. The third
  // case fires the failure callback, which carries no reward flag but must give the caller the
  // same false as an early close.
  const Case cases[] = {
      {"watched to the reward", [](videoflowtest::FakeAds& a) { a.Close(true); }, true},
      {"closed early", [](videoflowtest::FakeAds& a) { a.Close(false); }, false},
      {"show failed", [](videoflowtest::FakeAds& a) { a.onFailure(); }, false},
  };
  ads.ready = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ads.videosShown.clear();
    Caller caller;
    Videos().PlayAds(caller.Callback(), ShowAdPlace::StrengthFreeUpgrade);
    ASSERT_EQ(ads.videosShown, std::vector<ShowAdPlace>{ShowAdPlace::StrengthFreeUpgrade});
    EXPECT_FALSE(LoadingShown());
    Frames(3.0);
    EXPECT_FALSE(caller.result) << "no result before the ad closes";
    EXPECT_TRUE(Videos().isPlayAdsing);
    c.end(ads);
    EXPECT_FALSE(caller.result) << "parked until the tick";
    Frames(1.0);
    EXPECT_EQ(caller.result, c.expected);
    EXPECT_EQ(caller.calls, 1);
    EXPECT_FALSE(Videos().isPlayAdsing);
  }
}

TEST_F(PlayVideoUtilsTest, AVideoReadyOneSecondLaterIsShownFromTheLoadingWindowAtTheNextCheck) {
  Caller caller;
  float requested = Now();
  Videos().PlayAds(caller.Callback(), ShowAdPlace::AutoClick);
  Frame();
  ASSERT_TRUE(LoadingShown());
  while (Now() - requested < 1.0f) Frame();
  ads.ready = true;
  float readyAt = Now();
  while (ads.videosShown.empty() && Now() - readyAt < 1.0f) Frame();
  ASSERT_EQ(ads.videosShown, std::vector<ShowAdPlace>{ShowAdPlace::AutoClick});
  // At worst the video becomes ready just after a check, so a full 0.3 s interval may pass. Two
  // frames of 1/60 s are allowed on top, about 0.333 s in all.
  EXPECT_LE(Now() - readyAt, 0.3f + 2 * kFrame) << "shown at the next 0.3 s check";
  Frame();
  EXPECT_FALSE(LoadingShown());
  ads.Close(true);
  Frames(1.0);
  EXPECT_EQ(caller.result, true);
}

TEST_F(PlayVideoUtilsTest, NoVideoWithinFourSecondsClosesTheLoadingWindowAndTheCallerGetsFalse) {
  Caller caller;
  float requested = Now();
  Videos().PlayAds(caller.Callback(), ShowAdPlace::FreeDiamond);
  Frame();
  while (LoadingShown() && Now() - requested < 5.0f) Frame();
  EXPECT_GE(Now() - requested, AdsLoadingView::TOTAL_CHECK_TIME);
  EXPECT_LE(Now() - requested, AdsLoadingView::TOTAL_CHECK_TIME + 0.1f);
  // Readiness after the window has given up must not start a video, as the empty videosShown below
  // confirms.
  ads.ready = true;  // too late
  Frames(1.5);
  EXPECT_EQ(caller.result, false);
  EXPECT_TRUE(ads.videosShown.empty());
  EXPECT_FALSE(Videos().isPlayAdsing);
}

TEST_F(PlayVideoUtilsTest, ASecondRequestWhileOneIsInFlightIsDroppedAndNeverHearsBack) {
  ads.ready = true;
  Caller first, second;
  Videos().PlayAds(first.Callback(), ShowAdPlace::AutoClick);
  Frames(0.5);
  Videos().PlayAds(second.Callback(), ShowAdPlace::FreeCoin);
  EXPECT_EQ(ads.videosShown, std::vector<ShowAdPlace>{ShowAdPlace::AutoClick});
  ads.Close(true);
  Frames(3.0);
  EXPECT_EQ(first.result, true);
  EXPECT_EQ(second.calls, 0);
}

TEST_F(PlayVideoUtilsTest, AVideoThatNeverReportsItsCloseFailsAfterTheTimeOutAndCannotReachTheNextRequest) {
  ads.ready = true;
  Caller stuck;
  Videos().PlayAds(stuck.Callback(), ShowAdPlace::AutoClick);
  VideoAds::OnVideoPlayFinish lateClose = ads.onFinish;
  // The loop runs REQUEST_TIME_OUT - 2 frames of one second each, which stops two seconds short of
  // the limit. The three frames after it end one second past the limit. Whole-second frames work
  // because each gives the clock at most one tick.
  for (int s = 0; s + 2 < PlayVideoUtils::REQUEST_TIME_OUT; ++s) Frame(1.0);
  EXPECT_FALSE(stuck.result) << "a long video is not cut short";
  Frame(1.0);
  Frame(1.0);
  Frame(1.0);
  EXPECT_EQ(stuck.result, false);

  // With no video ready the next request stays in flight, so a late report that leaked into it
  // would show up as a call.
  ads.ready = false;
  Caller next;
  Videos().PlayAds(next.Callback(), ShowAdPlace::FreeCoin);
  lateClose("placement", true);  // the old video's report arrives at last
  Frames(1.0);
  EXPECT_EQ(next.calls, 0);
  EXPECT_EQ(stuck.calls, 1);
  EXPECT_TRUE(Videos().isPlayAdsing);
}

TEST_F(PlayVideoUtilsTest, ThroughTheAdManagerAndTheSimulatedNetworkAWatchedVideoRewardsTheCaller) {
  Videos().SetChannel(PlayVideoUtils::AdManagerChannel());
  sdk::AdMediation::SetModeOverride(sdk::AdNetworkMode::Instant);
  // The mode override is static and this fixture does not reset it. The destructor does so even
  // when an ASSERT leaves the test early.
  struct ModeReset {
    ~ModeReset() { sdk::AdMediation::SetModeOverride(std::nullopt); }
  } modeReset;
  AdManager::Instance().Init("a0123456789abc", "0123456789abcdef0123456789abcdef", "v0123456789abc", "i0123456789abc",
                             "b0123456789abc");
  Frames(0.5);
  ASSERT_TRUE(Videos().IsVideoReady());
  Caller caller;
  Videos().PlayAds(caller.Callback(), ShowAdPlace::FreeCoin);
  // Nothing closes the video here: in instant mode it finishes rewarded by itself.
  Frames(1.5);
  EXPECT_EQ(caller.result, true);
  EXPECT_FALSE(Videos().isPlayAdsing);
}

}  // namespace
