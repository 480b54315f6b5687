// Which window closings may show an interstitial and how often: the switches, and the counting
// rule of each closing with its persisted counter.
#include <gtest/gtest.h>

#include <vector>

#include "ads/WatchVideoManager.h"
#include "config/AutoCsvReaderManager.h"
#include "core/GameTimeManager.h"
#include "state/CommonDataHandler.h"
#include "support/GameFixture.h"
#include "unit/ads/VideoFlowFixture.h"

namespace {

class InterstitialRulesTest : public videoflowtest::VideoFlowTest<testsupport::GameTest> {
 protected:
  // All four switches start at 1, so a test only has to change the one it examines. The counts and
  // intervals are left to the tests that depend on them.
  InterstitialRulesTest() {
    Config().interstitial_ad_control = 1;
    Config().interstitial_ad_milestone_control = 1;
    Config().interstitial_ad_show_time_control = 1;
    Config().interstitial_ad_shop_control = 1;
  }
  static BaseConfigCSVAutoModel& Config() { return AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative(); }
  static CommonDataHandler& Data() { return CommonDataHandler::Instance(); }
  static WatchVideoManager& Videos() { return WatchVideoManager::Instance(); }
  static void SetNow(int64_t seconds) { GameTimeManager::Instance().CurrentUtcSeconds = seconds; }
};

TEST_F(InterstitialRulesTest, OnlyZeroSwitchesAllOffAndEachPlaceNeedsItsSwitchAtOne) {
  struct Case {
    int master, place;
    bool allowed;
  };
  // The two kinds of switch read their number differently. The master switch stops everything only
  // at 0, so a master of 2 still allows the ad. A place switch must be exactly 1, so 2 forbids it
  // just as 0 does.
  for (const Case& c : {Case{1, 1, true}, Case{0, 1, false}, Case{1, 0, false}, Case{1, 2, false}, Case{2, 1, true}}) {
    Config().interstitial_ad_control = c.master;
    // The three place switches get the same value, so one expected result holds for all the
    // closings checked in the inner loop.
    Config().interstitial_ad_shop_control = Config().interstitial_ad_milestone_control =
        Config().interstitial_ad_show_time_control = c.place;
    for (InterstitialPlace place :
         {InterstitialPlace::Shop_close, InterstitialPlace::Answer_close, InterstitialPlace::Reward_close})
      EXPECT_EQ(Videos().IsCanPlayInterstitialAd(place), c.allowed)
          << "master " << c.master << ", place " << c.place << ", " << static_cast<int>(place);
  }
  // Each place reads its own switch; the remote settings change them after creation.
  Config().interstitial_ad_control = 1;
  Config().interstitial_ad_shop_control = 0;
  EXPECT_FALSE(Videos().IsCanPlayInterstitialAd(InterstitialPlace::Shop_close));
  EXPECT_TRUE(Videos().IsCanPlayInterstitialAd(InterstitialPlace::Answer_close));
}

TEST_F(InterstitialRulesTest, TheWatchVideoWindowWaitsForItsCountAndForTheIntervalSinceTheLastOne) {
  Config().interstitial_ad_show_time = 3;
  Config().interstitial_ad_interval_time = 60;
  const int64_t last = testsupport::kTestEpochSeconds;
  Data().SetLastInterstitialAdPlayTime(last);
  // The needed count of 3 is reached at the third closing, 30 s after the last ad, yet that
  // closing and the one at 50 s are refused because 60 s have not passed. Refused closings still
  // count, which gives 4.
  for (int64_t at : {last + 10, last + 20, last + 30, last + 50}) {
    SetNow(at);
    EXPECT_FALSE(Videos().RewardViewCloseInterstitial()) << at - last;
  }
  EXPECT_EQ(Data().VideoViewClickCount(), 4) << "the count keeps growing inside the minute";
  EXPECT_TRUE(ads.interstitials.empty());

  // Exactly 60 s is enough, so the interval includes its boundary. The count is already past 3
  // here, which shows that it is a minimum and not a value to be hit exactly. Showing the ad sets
  // the count to 0 and stores the new time.
  SetNow(last + 60);
  EXPECT_TRUE(Videos().RewardViewCloseInterstitial());
  EXPECT_EQ(ads.interstitials, std::vector{ShowAdPlace::RewardVideoViewClose});
  EXPECT_EQ(Data().VideoViewClickCount(), 0);
  EXPECT_EQ(Data().LastInterstitialAdPlayTime(), last + 60);

  // By now 140 s have passed since the ad at 60 s, so the interval no longer holds anything back.
  // Only the count does, with one closing out of the needed three.
  SetNow(last + 200);
  EXPECT_FALSE(Videos().RewardViewCloseInterstitial()) << "the count starts again";
}

TEST_F(InterstitialRulesTest, QuizAndShopClosingsShowEveryNthAllowedClosing) {
  Config().interstitial_ad_milestone_interval = 3;
  Config().interstitial_ad_shop_show_time = 2;
  std::vector<bool> quiz, shop;
  // With an interval of 3 the third and sixth quiz closings show an ad. The shop loop runs
  // afterwards and still shows at its own second and fourth closing, so the six quiz closings did
  // not advance the shop's counter.
  for (int i = 0; i < 6; ++i) quiz.push_back(Videos().AnswerViewCloseInterstitial());
  for (int i = 0; i < 4; ++i) shop.push_back(Videos().ShopViewCloseInterstitial());
  EXPECT_EQ(quiz, (std::vector{false, false, true, false, false, true}));
  EXPECT_EQ(shop, (std::vector{false, true, false, true}));
  EXPECT_EQ(ads.interstitials, (std::vector{ShowAdPlace::Milestone_Close, ShowAdPlace::Milestone_Close,
                                            ShowAdPlace::ShopViewClose, ShowAdPlace::ShopViewClose}));
}

TEST_F(InterstitialRulesTest, ClosingsThatMayNotShowOneAreNotCounted) {
  // A threshold of 1 would let the very first closing show an ad, so the refusal below comes from
  // the pay flag and not from the count.
  Config().interstitial_ad_shop_show_time = 1;
  Data().SetHavePayAction(true);
  EXPECT_FALSE(Videos().ShopViewCloseInterstitial());
  EXPECT_EQ(Data().ShopViewCloseCount(), 0);

  Config().interstitial_ad_milestone_control = 0;
  EXPECT_FALSE(Videos().AnswerViewCloseInterstitial());
  EXPECT_FALSE(Videos().MilestoneClaimInterstitial());
  EXPECT_EQ(Data().AnswerViewCloseCount(), 0);

  Config().interstitial_ad_show_time_control = 0;
  EXPECT_FALSE(Videos().RewardViewCloseInterstitial());
  EXPECT_EQ(Data().VideoViewClickCount(), 0);
  EXPECT_TRUE(ads.interstitials.empty());
}

TEST_F(InterstitialRulesTest, AMilestoneClaimShowsOneEveryTimeItIsAllowed) {
  // No count or interval is configured and the clock does not move between the calls, so three
  // claims in a row must give three interstitials.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Videos().MilestoneClaimInterstitial());
  EXPECT_EQ(ads.interstitials.size(), 3u);
}

}  // namespace
