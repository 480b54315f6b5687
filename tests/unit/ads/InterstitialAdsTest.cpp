// The interstitial controller: a shown interstitial is reported with its place, and every show
// request loads the next one.
#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "ads/InterstitialAds.h"
#include "unit/ads/AdsTestFixture.h"

namespace {

class InterstitialAdsTest : public adstest::AdsTest {};

TEST_F(InterstitialAdsTest, AShownInterstitialIsReportedWithItsPlaceAndTheNextIsLoaded) {
  // Normal mode is set before Init so that the first load already runs under it. The ad then stays
  // on screen until it is closed, which the checks between show and close rely on.
  SetMode(sdk::AdNetworkMode::Normal);
  AdManager::Instance().Init("a0123456789abc", "0123456789abcdef0123456789abcdef", "b1111111111111", "b2222222222222",
                             "b3333333333333");
  InterstitialAds& interstitial = *AdManager::Instance().interstitialAds();
  Run(1.1);
  ASSERT_TRUE(interstitial.IsReady());
  interstitial.ShowAds(ShowAdPlace::Milestone_Close);
  Step();
  EXPECT_TRUE(sdk::AdMediation::IsFullScreenAdShowing());
  EXPECT_EQ(Impressions(), std::vector<std::string>{"interstitial Milestone_Close"});
  sdk::AdMediation::CloseFullScreenAd();
  // No LoadAds is called here. The show has already asked for the next ad, and 1.1 s outlasts the
  // fixture's one second of load latency.
  Run(1.1);
  EXPECT_TRUE(interstitial.IsReady()) << "the next one was loaded with the show";
  EXPECT_EQ(Impressions().size(), 1u) << "closing reports nothing";
}

}  // namespace
