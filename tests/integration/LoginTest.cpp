// The device login against the real trainer-server on loopback: what a login stores, what the
// remote configuration changes, and the one country lookup that follows a first login.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/AutoCsvReaderManager.h"
#include "config/GameConfigHelper.h"
#include "integration/NetworkGameFixture.h"
#include "net/LoginHelper.h"
#include "state/CommonDataHandler.h"

namespace {

class LoginTest : public testsupport::NetworkGameTest {
 protected:
  LoginTest() : server(testsupport::TrainerServerProcess::Settings(testsupport::kIntegrationPassphrase)) {}
  void SetUp() override {
    ASSERT_NE(server.Port(), 0) << server.Log();
    StartGame({.server = server.Domain()});
  }

  // One attempt through the helper, run to its end; true on success.
  bool Login() {
    int successes = 0, failures = 0;
    LoginHelper::Instance().LoginRetryAction([&] { ++successes; }, [&] { ++failures; });
    EXPECT_TRUE(RunUntil([&] { return successes + failures > 0; })) << server.Log();
    return successes == 1;
  }
  CommonDataHandler& data() { return CommonDataHandler::Instance(); }

  testsupport::TrainerServerProcess server;
};

TEST_F(LoginTest, ALoginStoresTheServersIdentityAndSessionToken) {
  ASSERT_TRUE(Login()) << server.Log();
  EXPECT_TRUE(LoginHelper::Instance().IsLoginSuccess());
  const std::string uid = data().UserId(), token = data().SessinToken();
  EXPECT_FALSE(uid.empty());
  EXPECT_FALSE(data().RId().empty());
  EXPECT_EQ(token.size(), 64u);  // 256 random bits in hex
  EXPECT_EQ(data().UserType(), "lady");
  EXPECT_TRUE(GameConfigHelper::Instance().IsULady());

  // The same device logs in as the same user, with a new session.
  ASSERT_TRUE(Login());
  EXPECT_EQ(data().UserId(), uid);
  EXPECT_NE(data().SessinToken(), token);
}

TEST_F(LoginTest, TheRemoteConfigurationReachesTheBaseConfiguration) {
  std::vector<std::string> placements;
  GameConfigHelper::Instance().SetRemoteSetUp(
      {.initVideoAds = [&](const std::string& id) { placements.push_back(id); },
       .initInterstitalAds = [&](const std::string& id) { placements.push_back(id); },
       .initBannerAds = [&](const std::string& id) { placements.push_back(id); }});
  ASSERT_TRUE(Login()) << server.Log();
  const BaseConfigCSVAutoModel& base = AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative();
  EXPECT_EQ(base.interstitial_ad_control, 0);
  EXPECT_EQ(base.interstitial_ad_interval_time, 77);
  EXPECT_EQ(base.interstitial_ad_shop_show_time, 11);
  EXPECT_EQ(base.interstitial_ad_shop_control, 0);
  EXPECT_EQ(base.interstitial_ad_milestone_interval, 12);
  EXPECT_EQ(base.interstitial_ad_milestone_control, 1);
  EXPECT_EQ(base.interstitial_ad_show_time, 13);
  EXPECT_EQ(base.interstitial_ad_show_time_control, 0);
  EXPECT_EQ(placements, (std::vector<std::string>{"v0000000000001", "i0000000000002", "b0000000000003"}));
}

TEST_F(LoginTest, AFirstLoginLooksTheCountryUpOnceAndReportsItToTheServer) {
  ASSERT_EQ(data().curCountryCode(), "");
  ASSERT_TRUE(Login()) << server.Log();
  ASSERT_TRUE(RunUntil([&] { return server.CountRequests("POST /qb_auth/auth_reattrb 200") == 1; })) << server.Log();
  EXPECT_EQ(data().curCountryCode(), "NZ");  // the server's country for loopback callers
  EXPECT_EQ(server.CountRequests("GET /geo"), 1);

  // With a stored country a later login looks nothing up.
  ASSERT_TRUE(Login());
  RunFor(0.3);
  EXPECT_EQ(server.CountRequests("GET /geo"), 1);
  EXPECT_EQ(server.CountRequests("POST /qb_auth/auth_reattrb"), 1);
}

}  // namespace
