// The ad manager's set-up: the build's credentials and placements, the remote configuration's
// replacements, and a show request while nothing is ready.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/AdManager.h"
#include "config/CommonConfigLoader.h"
#include "unit/ads/AdsTestFixture.h"

namespace {

class AdManagerTest : public adstest::AdsTest {
 protected:
  AdManager& manager() { return AdManager::Instance(); }
  const CommonConfig& config() { return CommonConfigLoader::Instance().configModel(); }
};

TEST_F(AdManagerTest, TheDefaultSetUpUsesTheBuildsIdsAndLoadsEveryFormat) {
  manager().DefalutInit();
  ASSERT_NE(manager().videoAds(), nullptr);
  EXPECT_TRUE(sdk::AdMediation::IsInitialized()) << "the build's id and key have the network's shape";
  EXPECT_EQ(manager().videoAds()->placementIdRewardvideoAll, config().AdVideoPlacementId);
  EXPECT_EQ(manager().interstitialAds()->placementIdRewardvideoAll, config().AdInterstitialPlacementId);
  EXPECT_EQ(manager().bannerAds()->placementIdRewardvideoAll, config().AdBannerPlacementId);
  EXPECT_TRUE(manager().videoAds()->IsReady());
  EXPECT_TRUE(manager().interstitialAds()->IsReady());
}

// Runs the same checks on three formats through a table of lambdas. The controller is fetched anew
// at each use, so the checks hold whether an init changes the existing object or puts another in
// its place.
TEST_F(AdManagerTest, ARemotePlacementIdReplacesTheBuiltInOneUnlessItIsEmpty) {
  struct Format {
    const char* name;
    std::function<void(const std::string&)> init;
    std::function<BaseAds*()> controller;
  } formats[] = {
      {"video", [this](const std::string& id) { manager().InitVideoAds(id); },
       [this] { return (BaseAds*)manager().videoAds(); }},
      {"interstitial", [this](const std::string& id) { manager().InitInterstitalAds(id); },
       [this] { return (BaseAds*)manager().interstitialAds(); }},
      {"banner", [this](const std::string& id) { manager().InitBannerAds(id); },
       [this] { return (BaseAds*)manager().bannerAds(); }},
  };
  // Has to come first: the loop reads each format's built-in id before it tries a replacement.
  manager().DefalutInit();
  for (const Format& format : formats) {
    // A copy, so the expected id stays fixed while the init calls below work on the controller.
    std::string builtIn = format.controller()->placementIdRewardvideoAll;
    format.init("");
    EXPECT_EQ(format.controller()->placementIdRewardvideoAll, builtIn) << format.name;
    format.init("c9999999999999");
    EXPECT_EQ(format.controller()->placementIdRewardvideoAll, "c9999999999999") << format.name;
  }
  // No frame has run since the new id was set, so readiness here cannot come from a later update.
  EXPECT_TRUE(manager().videoAds()->IsReady()) << "a new id loads at once";
  EXPECT_TRUE(sdk::AdMediation::IsRewardedVideoReady("c9999999999999"));
}

TEST_F(AdManagerTest, AShowWhileNothingIsReadyOnlyStartsALoad) {
  // Set before the set-up, because that already starts loading: the default test finds ads ready
  // right after it.
  SetMode(sdk::AdNetworkMode::None);
  manager().DefalutInit();
  // About 66 frames of 1/60 s, so that a load still under way has had time to finish before the
  // video is checked as not ready.
  Run(1.1);
  VideoAds& video = *manager().videoAds();
  InterstitialAds& interstitial = *manager().interstitialAds();
  ASSERT_FALSE(video.IsReady());

  // From now on the network fills at once, so the load the show asks for can be seen.
  SetMode(sdk::AdNetworkMode::Instant);
  bool heard = false;
  // Both callbacks set the one flag, so it stays false only if neither of them runs.
  video.SetListener([&](const std::string&, bool) { heard = true; }, [&] { heard = true; });
  video.ShowAds(ShowAdPlace::FreeCoin);
  interstitial.ShowAds(ShowAdPlace::ShopViewClose);
  Step();
  EXPECT_TRUE(video.IsReady());
  EXPECT_TRUE(interstitial.IsReady());
  // The ads are ready by now, yet nothing plays: a show that found no ad is not kept and carried
  // out once the load succeeds.
  EXPECT_FALSE(heard);
  EXPECT_FALSE(sdk::AdMediation::IsFullScreenAdShowing());
  EXPECT_EQ(CommonDataHandler::Instance().PlayVideoCount(), 0);
  EXPECT_TRUE(Tracked().empty());
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Impressions().empty());
}

TEST_F(AdManagerTest, MalformedCredentialsLeaveEveryFormatUnready) {
  manager().Init("not-an-id", "nor-a-key", "b1111111111111", "b2222222222222", "b3333333333333");
  // The network mode is left as the fixture sets it, under which the default credentials load at
  // once, so it is the malformed ones that keep the formats unready.
  Run(1.1);
  EXPECT_FALSE(manager().videoAds()->IsReady());
  EXPECT_FALSE(manager().interstitialAds()->IsReady());
  manager().videoAds()->ShowAds(ShowAdPlace::FreeCoin);
  EXPECT_EQ(CommonDataHandler::Instance().PlayVideoCount(), 0);
}

}  // namespace
