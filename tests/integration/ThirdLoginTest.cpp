// The account-link request against the real trainer-server: the session token of the login is
// its bearer token; without it, or with another one, the server refuses.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "integration/NetworkGameFixture.h"
#include "net/Client.h"
#include "net/LoginHelper.h"
#include "state/CommonDataHandler.h"
#include "state/UserBasicInfo.h"

namespace {

class ThirdLoginTest : public testsupport::NetworkGameTest {
 protected:
  ThirdLoginTest() : server(testsupport::TrainerServerProcess::Settings(testsupport::kIntegrationPassphrase)) {}
  void SetUp() override {
    ASSERT_NE(server.Port(), 0) << server.Log();
    StartGame({.server = server.Domain()});
    CommonDataHandler::Instance().SetcurCountryCode("NZ");  // keeps the country lookup out of the log
    bool done = false;
    LoginHelper::Instance().LoginRetryAction([&] { done = true; }, [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    ASSERT_TRUE(LoginHelper::Instance().IsLoginSuccess()) << server.Log();
  }

  // One account-link request run to its end: its loginCallback's answer.
  std::optional<bool> Link(std::optional<UserInfo>* user = nullptr) {
    std::optional<bool> linked;
    Client::ThridLoginService(
        [user](const UserInfo& info) {
          if (user) *user = info;
        },
        [&](bool ok) { linked = ok; });
    RunUntil([&] { return linked.has_value(); }, 10);
    return linked;
  }

  testsupport::TrainerServerProcess server;
};

TEST_F(ThirdLoginTest, TheServerAcceptsTheLinkWithTheSessionToken) {
  UserBasicInfo::Instance().SetUserAccessToken("external-access-token");
  std::optional<UserInfo> user;
  EXPECT_EQ(Link(&user), true) << server.Log();
  ASSERT_TRUE(user.has_value());
  EXPECT_EQ(user->uid, CommonDataHandler::Instance().UserId());
  EXPECT_EQ(user->credential, "facebook");
  // The reply's account fields are now the player's.
  EXPECT_EQ(CommonDataHandler::Instance().UserName(), user->username);
  EXPECT_EQ(UserBasicInfo::Instance().GetUserEmail(), user->email);
  EXPECT_EQ(UserBasicInfo::Instance().GetUserAvatar(), user->avatar);
}

TEST_F(ThirdLoginTest, WithoutTheTokenOrWithAnotherOneTheServerRefuses) {
  CommonDataHandler::Instance().SetSessinToken("");
  EXPECT_EQ(Link(), false);
  CommonDataHandler::Instance().SetSessinToken(std::string(64, 'a'));
  EXPECT_EQ(Link(), false);
  EXPECT_EQ(server.CountRequests("POST /qb_auth/auth_co 401"), 2) << server.Log();
}

TEST_F(ThirdLoginTest, WithoutAUserIdNothingIsSent) {
  UserBasicInfo::Instance().ResetUID();
  std::optional<bool> linked;
  Client::ThridLoginService(nullptr, [&](bool ok) { linked = ok; });
  RunFor(0.3);
  EXPECT_FALSE(linked.has_value());
  EXPECT_EQ(server.CountRequests("POST /qb_auth/auth_co"), 0);
}

}  // namespace
