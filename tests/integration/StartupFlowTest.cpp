// The real idle-trainer program, headless, from a fresh installation: the loading window leads
// to the character choice, a figure and the confirm button lead to the main window; a second
// launch on the same data goes straight to the main window. Also what the simulated device's
// options do. The game server is a closed loopback port, so every login simply fails.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace {

using testsupport::Outcome;
using testsupport::RunGame;

class StartupFlowTest : public ::testing::Test {
 protected:
  // Plays the script on the test's data folder; the program's exit and output.
  Outcome Play(const std::string& script, const std::string& options = "") {
    return testsupport::PlayScript(dir.path(), script, "--server 127.0.0.1:9 " + options);
  }
  nlohmann::json Prefs() const {
    std::ifstream in(dir.path() / "data" / "prefs.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
  }

  testsupport::TempDir dir;
};

TEST_F(StartupFlowTest, AFirstLaunchChoosesACharacterAndALaterOneGoesStraightToTheMainWindow) {
  Outcome first = Play(
      "expect-window LoadingView\n"
      "wait 2.5\n"
      "expect-no-window LoadingView\n"
      "expect-window RolesSelectView\n"
      "click RolesSelectView/_MaleFitnessGo\n"
      "click RolesSelectView/_ConfirmBtnSprite\n"
      "expect-no-window RolesSelectView\n"
      "expect-window MainView\n"
      "quit\n");
  ASSERT_EQ(first.status, 0) << first.output;

  Outcome second = Play(
      "expect-window LoadingView\n"
      "wait 2.5\n"
      "expect-no-window RolesSelectView\n"
      "expect-window MainView\n"
      "quit\n");
  EXPECT_EQ(second.status, 0) << second.output;
}

// Clock lines at the top of a script are the device clock the game starts with: a launch two
// hours after the last one offers the offline earnings (there is no server time to contradict it).
TEST_F(StartupFlowTest, ALaunchTwoHoursAfterTheLastOffersTheOfflineEarnings) {
  Outcome first = Play(
      "wait 2.5\n"
      "click RolesSelectView/_MaleFitnessGo\n"
      "click RolesSelectView/_ConfirmBtnSprite\n"
      "wait 1\n"
      "quit\n");
  ASSERT_EQ(first.status, 0) << first.output;

  Outcome later = Play(
      "clock +7200\n"
      "wait 2.5\n"
      "expect-window OfflineView\n"
      "click OfflineView/_CloseBtn\n"
      "wait 0.5\n"
      "expect-no-window OfflineView\n"
      "quit\n");
  EXPECT_EQ(later.status, 0) << later.output;

  Outcome soon = Play(
      "wait 2.5\n"
      "expect-window MainView\n"
      "expect-no-window OfflineView\n"
      "quit\n");
  EXPECT_EQ(soon.status, 0) << "a launch right after the last offers nothing\n" << soon.output;
}

TEST_F(StartupFlowTest, TheSystemLanguageOfTheDeviceChoosesTheFirstLanguage) {
  Outcome run = Play("wait 1.5\nquit\n", "--language French --country FR");
  ASSERT_EQ(run.status, 0) << run.output;
  nlohmann::json prefs = Prefs();
  ASSERT_TRUE(prefs.is_object());
  EXPECT_EQ(prefs.value("Language", ""), "French");
}

TEST_F(StartupFlowTest, BadDeviceOptionsAreRefusedWithTheUsage) {
  for (const char* options : {"--country 123", "--country FRA", "--language \"\""}) {
    Outcome run = RunGame(std::string("--headless ") + options);
    EXPECT_EQ(run.status, 2) << options << "\n" << run.output;
  }
}

}  // namespace
