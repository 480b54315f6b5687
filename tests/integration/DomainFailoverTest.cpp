// Domain failover against the real trainer-server: with the server domain down, the request
// type that failed moves to the backup, another type starts again from the server domain, and
// HTTP refusals never move a request type.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "integration/NetworkGameFixture.h"
#include "net/Client.h"
#include "net/LoginHelper.h"
#include "state/CommonDataHandler.h"

namespace {

class DomainFailoverTest : public testsupport::NetworkGameTest {
 protected:
  DomainFailoverTest() : server(testsupport::TrainerServerProcess::Settings(testsupport::kIntegrationPassphrase)) {}
  void SetUp() override { ASSERT_NE(server.Port(), 0) << server.Log(); }

  bool Login() {
    int successes = 0, failures = 0;
    LoginHelper::Instance().LoginRetryAction([&] { ++successes; }, [&] { ++failures; });
    EXPECT_TRUE(RunUntil([&] { return successes + failures > 0; }));
    return successes == 1;
  }
  std::optional<bool> Link() {
    std::optional<bool> linked;
    Client::ThridLoginService(nullptr, [&](bool ok) { linked = ok; });
    RunUntil([&] { return linked.has_value(); });
    return linked;
  }

  testsupport::TrainerServerProcess server;
  testsupport::LoopbackPort down{/*listening=*/false};
};

TEST_F(DomainFailoverTest, AfterAConnectionFailureTheNextLoginGoesToTheBackup) {
  StartGame({.server = down.Domain(), .backups = {server.Domain()}});
  CommonDataHandler::Instance().SetcurCountryCode("NZ");
  EXPECT_FALSE(Login());
  EXPECT_EQ(server.CountRequests("POST /qb_auth/auth_user"), 0);
  EXPECT_TRUE(Login()) << server.Log();
  EXPECT_EQ(server.CountRequests("POST /qb_auth/auth_user 200"), 1);
  EXPECT_FALSE(CommonDataHandler::Instance().UserId().empty());

  // The account link keeps its own scores: it tries the server domain first, then moves too.
  EXPECT_EQ(Link(), false);
  EXPECT_EQ(Link(), true) << server.Log();
  EXPECT_EQ(server.CountRequests("POST /qb_auth/auth_co 200"), 1);
}

TEST_F(DomainFailoverTest, RefusalsOfTheServerKeepTheRequestOnIt) {
  StartGame({.server = server.Domain(), .backups = {down.Domain()}});
  CommonDataHandler::Instance().SetUserId("nobody");
  EXPECT_EQ(Link(), false);  // 401: no token
  EXPECT_EQ(Link(), false);
  EXPECT_EQ(server.CountRequests("POST /qb_auth/auth_co 401"), 2);
}

}  // namespace
