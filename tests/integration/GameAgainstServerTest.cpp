// The real game against the real trainer-server on loopback, both with their shipped settings,
// as ./run.sh plays them: a first launch logs in (the game keeps the identity the server gave
// it, and the server counts the active user), and a return from the background with the device
// clock set ahead is caught by the server's time and met with the clock warning instead of an
// offline reward, while a launch after the player was away (`away`) meets the offline reward.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "TrainerServerProcess.h"
#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace {

using testsupport::Outcome;
using testsupport::RunGame;

class GameAgainstServerTest : public ::testing::Test {
 protected:
  GameAgainstServerTest() : server(testsupport::TrainerServerProcess::ShippedSettings()) {}

  Outcome Play(const std::string& script) {
    return testsupport::PlayScript(dir.path(), script, "--ads instant --server " + server.Domain());
  }
  std::string Data() const { return (dir.path() / "data").string(); }

  testsupport::TempDir dir;
  testsupport::TrainerServerProcess server;
};

TEST_F(GameAgainstServerTest, AFirstLaunchLogsInAndTheServersClockCatchesADeviceClockSetAhead) {
  ASSERT_NE(server.Port(), 0) << server.Log();
  Outcome run = Play(
      "wait 2.5\n"
      "click RolesSelectView/_MaleFitnessGo\n"
      "click RolesSelectView/_ConfirmBtnSprite\n"
      "expect-window MainView\n"
      "wait 3\n"
      "focus lost\n"
      "clock +7200\n"
      "focus gained\n"
      "wait 2\n"
      "expect-no-window OfflineView\n"
      "expect-window WarningView\n"
      "click WarningView/_CloseBtn\n"
      "expect-no-window WarningView\n"
      "quit\n");
  ASSERT_EQ(run.status, 0) << run.output << "\n--- server\n" << server.Log();

  Outcome dump = RunGame("--data-dir " + Data() + " --dump-save");
  ASSERT_EQ(dump.status, 0) << dump.output;
  nlohmann::json save = nlohmann::json::parse(dump.output.substr(dump.output.find('{')));
  const std::string uid = save["UserId"];
  EXPECT_EQ(uid.size(), 32u) << dump.output;
  EXPECT_FALSE(save["RId"].get<std::string>().empty());
  EXPECT_EQ(server.Query("SELECT count(*) FROM users"), "1");
  EXPECT_EQ(server.Query("SELECT DISTINCT uid FROM user_activities"), uid)
      << "the login and the return report the user";
  EXPECT_GE(server.CountRequests("GET /qb_auth/timestamp"), 2) << "once at the start, once on the return";
}

TEST_F(GameAgainstServerTest, ALaunchAfterThePlayerWasAwayOffersTheOfflineEarningsWithoutAClockWarning) {
  ASSERT_NE(server.Port(), 0) << server.Log();
  Outcome first = Play(
      "wait 2.5\n"
      "click RolesSelectView/_MaleFitnessGo\n"
      "click RolesSelectView/_ConfirmBtnSprite\n"
      "wait 1\n"
      "quit\n");
  ASSERT_EQ(first.status, 0) << first.output << "\n--- server\n" << server.Log();

  Outcome later = Play(
      "away 7200\n"
      "wait 3\n"
      "expect-window OfflineView\n"
      "expect-no-window WarningView\n"
      "click OfflineView/_CloseBtn\n"
      "wait 0.5\n"
      "expect-no-window OfflineView\n"
      "expect-no-window WarningView\n"
      "quit\n");
  EXPECT_EQ(later.status, 0) << later.output << "\n--- server\n" << server.Log();
  EXPECT_GE(server.CountRequests("GET /qb_auth/timestamp"), 2) << "the server's time was asked both times";
}

}  // namespace
