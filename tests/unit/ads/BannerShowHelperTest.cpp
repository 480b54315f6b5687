// The main screen's banner: shown as soon as one loads, a failing load tried again every
// 30 seconds until one does, and nothing at all in an editor build.
#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "ads/BannerShowHelper.h"
#include "platform/engine/GameObject.h"
#include "unit/ads/AdsTestFixture.h"
#include "unit/ads/VideoFlowFixture.h"

namespace {

constexpr const char* kBannerId = "b3333333333333";

class BannerShowHelperTest : public adstest::AdsTest {
 protected:
  void StartBanner() {
    AdManager::Instance().Init("a0123456789abc", "0123456789abcdef0123456789abcdef", "b1111111111111", "b2222222222222",
                               kBannerId);
    engine::GameObject::Create("_BainnerAdWidgetGo")->AddComponent<BannerShowHelper>();
    Step();
  }
  static bool Visible() { return sdk::AdMediation::IsBannerVisible(kBannerId); }
};

TEST_F(BannerShowHelperTest, ALoadedBannerIsShown) {
  StartBanner();
  Run(1.1);
  EXPECT_TRUE(Visible());
}

TEST_F(BannerShowHelperTest, AFailingBannerIsTriedAgainEveryThirtySecondsUntilOneLoads) {
  SetMode(sdk::AdNetworkMode::Failing);
  StartBanner();  // the first answer comes after a second: a failure
  Run(45);        // the retry at 31 s failed as well
  EXPECT_FALSE(Visible());

  SetMode(sdk::AdNetworkMode::Instant);
  Run(14);  // 59 s: the network would fill now, but nobody asks before the next retry
  EXPECT_FALSE(Visible());
  Run(4);  // the retry at 61 s loads
  EXPECT_TRUE(Visible());
}

TEST_F(BannerShowHelperTest, AnEditorBuildShowsNoBanner) {
  videoflowtest::SetPlatform(engine::RuntimePlatform::Editor);
  StartBanner();
  Run(5);
  EXPECT_FALSE(Visible());
}

}  // namespace
