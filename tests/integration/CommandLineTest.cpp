// The idle-trainer program as a user meets it on the command line.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace {

using testsupport::Outcome;
using testsupport::RunGame;

TEST(CommandLineTest, HelpAndVersionAnswerAndExitCleanly) {
  Outcome help = RunGame("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--data-dir", "--headless", "--fixed-dt", "--run-seconds", "--version"})
    EXPECT_NE(help.output.find(option), std::string::npos) << option;

  Outcome version = RunGame("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_NE(version.output.find(engine::ApplicationInfo::DefaultVersion()), std::string::npos) << version.output;
}

TEST(CommandLineTest, BadInputIsExplainedWithItsOwnStatus) {
  Outcome unknown = RunGame("--no-such-option");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.output.find("--no-such-option"), std::string::npos) << unknown.output;
  EXPECT_NE(unknown.output.find("Usage"), std::string::npos) << "the usage follows the complaint";

  EXPECT_EQ(RunGame("--fixed-dt banana").status, 2);
  EXPECT_EQ(RunGame("--window 12").status, 2);

  Outcome assets = RunGame("--headless --assets /nonexistent/assets-here");
  EXPECT_EQ(assets.status, 1);
  EXPECT_NE(assets.output.find("/nonexistent/assets-here"), std::string::npos) << assets.output;
}

TEST(CommandLineTest, HeadlessRunStopsAfterItsSecondsAndSavesIntoTheDataFolder) {
  testsupport::TempDir data;
  Outcome run = RunGame("--headless --fixed-dt 0.02 --run-seconds 3 --data-dir " + data.path().string());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.json")) << "preferences are written at quit";
}

TEST(CommandLineTest, FrameStatsPrintOneLineOfFrameFiguresAtExit) {
  testsupport::TempDir data;
  Outcome run = RunGame("--headless --fixed-dt 0.05 --run-seconds 2 --frame-stats --data-dir " + data.path().string());
  EXPECT_EQ(run.status, 0) << run.output;
  // Headless, frames run but nothing is drawn between them.
  EXPECT_TRUE(std::regex_search(run.output, std::regex(R"(\nframes 40, drawn 0, median [0-9.]+ ms, p99 [0-9.]+ ms, )"
                                                       R"(cpu [0-9.]+ s, caches [0-9]+ MB\n)")))
      << run.output;
}

TEST(CommandLineTest, DumpSaveShowsThePlayersDataDecodedAndWritesNothing) {
  testsupport::TempDir data;
  ASSERT_EQ(RunGame("--headless --fixed-dt 0.25 --run-seconds 5 --data-dir " + data.path().string()).status, 0);
  auto before = std::filesystem::last_write_time(data.path() / "prefs.json");

  Outcome dump = RunGame("--dump-save --data-dir " + data.path().string());
  ASSERT_EQ(dump.status, 0) << dump.output;
  auto json = nlohmann::json::parse(dump.output.substr(dump.output.find('{')));
  EXPECT_GE(json["UsingTime"].get<int64_t>(), 4) << "seconds played, counted by the game clock";
  EXPECT_TRUE(json.contains("Coin"));
  EXPECT_EQ(std::filesystem::last_write_time(data.path() / "prefs.json"), before);

  EXPECT_EQ(RunGame("--server 127.0.0.1:70000 --dump-save").status, 2) << "a port out of range is bad input";
}

}  // namespace
