// The banner controller: every owner hears every load result, the strip shows at the bottom,
// and each impression is reported for the main-screen banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/BannerAds.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/gui/Widget.h"
#include "support/WindowFixture.h"
#include "unit/ads/AdsTestFixture.h"

namespace {

constexpr const char* kBannerId = "b3333333333333";

class BannerAdsTest : public adstest::AdsTest {
 protected:
  // The base constructor has already switched the network to instant mode when Init runs, so the
  // banner load that Init starts answers at the first Step of a test.
  BannerAdsTest() {
    AdManager::Instance().Init("a0123456789abc", "0123456789abcdef0123456789abcdef", "b1111111111111", "b2222222222222",
                               kBannerId);
  }
  BannerAds& banner() { return *AdManager::Instance().bannerAds(); }
};

TEST_F(BannerAdsTest, EveryOwnerHearsEveryLoadResult) {
  std::vector<std::string> heard;
  // Both listeners are added after Init but before the first Step, so they still catch the result
  // of the set-up's load. A new listener joins the earlier one instead of replacing it, and they
  // are called in the order they were added.
  banner().SetBannerListener([&](bool loaded) { heard.push_back(loaded ? "first loaded" : "first failed"); });
  banner().SetBannerListener(nullptr);  // ignored
  banner().SetBannerListener([&](bool loaded) { heard.push_back(loaded ? "second loaded" : "second failed"); });
  Step();  // the load of the set-up answers now
  EXPECT_EQ(heard, (std::vector<std::string>{"first loaded", "second loaded"}));

  heard.clear();
  SetMode(sdk::AdNetworkMode::None);
  banner().LoadAds();
  // The fixture sets a load latency of one second, so 1.1 s leaves room for the failure to arrive.
  Run(1.1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first failed", "second failed"}));
}

TEST_F(BannerAdsTest, AShownBannerIsAStripAtTheBottomReportedAsTheMainBanner) {
  Step();
  banner().ShowAds(ShowAdPlace::MainBannner);
  Step();
  ASSERT_TRUE(sdk::AdMediation::IsBannerVisible(kBannerId));
  engine::GameObject* creative = sdk::AdMediation::RootObject()->FindChild("AdBanner/Creative");
  ASSERT_NE(creative, nullptr);
  // The creative has its own size and is scaled to fit, so the size on screen is the widget's size
  // times its local scale. Neither number alone has to match the constant.
  EXPECT_EQ(creative->GetComponent<gui::Widget>()->width() * creative->localScale().x, BannerAds::BANNER_WIDTH);
  EXPECT_EQ(creative->GetComponent<gui::Widget>()->height() * creative->localScale().y, BannerAds::BANNER_HEIGHT);
  // The place is compared as text, with the enumerator's own spelling and its three n's.
  EXPECT_EQ(Impressions(), std::vector<std::string>{"banner MainBannner"});

  banner().hideBannerAd();
  Step();
  EXPECT_FALSE(sdk::AdMediation::IsBannerVisible(kBannerId));
  // Hiding keeps the banner, so reshowBannerAd brings it back without another load or ShowAds.
  // Removal comes last because the other two steps need a banner that still exists.
  banner().reshowBannerAd();
  Step();
  EXPECT_TRUE(sdk::AdMediation::IsBannerVisible(kBannerId));
  banner().removeBannerAd();
  Step();
  EXPECT_FALSE(sdk::AdMediation::IsBannerVisible(kBannerId));
}

TEST_F(BannerAdsTest, AShownBannerSpeaksTheLanguageTheGameChangesTo) {
  Step();
  banner().ShowAds(ShowAdPlace::MainBannner);
  Step();
  engine::GameObject* creative = sdk::AdMediation::RootObject()->FindChild("AdBanner/Creative");
  ASSERT_NE(creative, nullptr);
  auto text = [creative](const char* path) { return creative->FindChild(path)->GetComponent<gui::Label>()->text(); };
  // The label is read before the language changes, because the last check only asks that the text
  // became different.
  const std::string english = text("ActionBtn/Label");
  gui::Localization::SetLanguage("Japanese");
  Step();
  EXPECT_EQ(text("Title"), "\u30D0\u30A6\u30F3\u30B9\u30D1\u30FC\u30AF");
  EXPECT_NE(text("ActionBtn/Label"), english);
}

}  // namespace

namespace {

// The banner under the main screen, for a person to look at (ScreenshotDir()).
class BannerScreens : public testsupport::WindowTest {};

TEST_F(BannerScreens, TheBannerSitsAtTheBottomOfTheMainScreen) {
  sdk::AdMediation::Shutdown();
  // This fixture does not derive from AdsTest, so it configures the network itself, after a
  // shutdown that clears what earlier tests left.
  sdk::AdMediation::SetSettings({.fillRate = 1, .loadLatencySeconds = 0.1, .bannerRefreshSeconds = 0, .seed = 3});
  AdManager::Instance().Init("a0123456789abc", "0123456789abcdef0123456789abcdef", "b1111111111111", "b2222222222222",
                             kBannerId);
  Show(WindowID::MainView);
  for (const char* language : {"English", "German", "French", "Japanese"}) {
    gui::Localization::SetLanguage(language);
    AdManager::Instance().bannerAds()->ShowAds(ShowAdPlace::MainBannner);
    Run(0.5);
    ASSERT_TRUE(sdk::AdMediation::IsBannerVisible(kBannerId));
    EXPECT_TRUE(Shoot(ScreenshotDir() / ("ad_banner_" + std::string(language) + ".png")));
    // Each language gets a banner of its own: the old one goes and another is requested, whose 0.1
    // s load fits into the next round's 0.5 s run.
    AdManager::Instance().bannerAds()->removeBannerAd();
    AdManager::Instance().bannerAds()->LoadAds();
    Step();
  }
  sdk::AdMediation::Shutdown();
}

}  // namespace
