// The idle-trainer program as a user meets it on the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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
  // Compared with the engine's own default version, not a literal, so a version bump needs no edit
  // here.
  EXPECT_NE(version.output.find(engine::ApplicationInfo::DefaultVersion()), std::string::npos) << version.output;
}

TEST(CommandLineTest, HelpReadsAsAPersonWroteIt) {
  Outcome help = RunGame("--help");
  ASSERT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--window WxH"), std::string::npos) << "an option shows its argument's name";
  EXPECT_NE(help.output.find("default: 540x960"), std::string::npos) << "and its default";
  EXPECT_NE(help.output.find("android or editor"), std::string::npos) << help.output;
  // The parsing library's own terms.
  for (const char* internal : {"ENUM", "FLOAT", "TEXT", "NONNEGATIVE", "->", "{"})
    EXPECT_EQ(help.output.find(internal), std::string::npos) << internal << " in\n" << help.output;
  // getline strips the newline, so the limit of 80 counts only the bytes of the line itself.
  std::istringstream lines(help.output);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(CommandLineTest, BadInputIsOneLineWithItsOwnStatus) {
  struct Case {
    std::string arguments;
    std::string named;  // what the complaint must name
  };
  // Each row breaks one rule: an unknown option, an unreadable or out-of-range value, a missing
  // value, a stray word, or a value given to a flag. Port 70000, for example, lies above the limit
  // of 65535 that the complaint must state.
  const std::vector<Case> cases = {
      {"--no-such-option", "--no-such-option"},
      {"--fixed-dt banana", "'banana'"},
      {"--fixed-dt 0", "0.0001 to 10"},
      {"--run-seconds -1", "--run-seconds"},
      {"--window 12", "WxH"},
      {"--platform ios", "android or editor"},
      {"--data-dir", "--data-dir needs a value: DIR"},
      {"stray", "'stray'"},
      {"--headless=maybe", "--headless takes no value"},
      {"--server 127.0.0.1:70000 --dump-save", "1 to 65535"},
  };
  for (const Case& bad : cases) {
    Outcome outcome = RunGame(bad.arguments);
    // Status 2 marks a command line that was refused; the missing assets folder further down gives
    // 1 instead.
    EXPECT_EQ(outcome.status, 2) << bad.arguments;
    EXPECT_NE(outcome.output.find(bad.named), std::string::npos) << bad.arguments << ": " << outcome.output;
    EXPECT_NE(outcome.output.find("run with --help for the options"), std::string::npos) << outcome.output;
    // Exactly one newline in the whole output means the complaint and the --help hint share a line
    // and nothing else is printed around them.
    EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n'), 1) << "one line: " << outcome.output;
  }
  // The data folder does not exist either, so this also holds --dump-save to status 0 when there
  // is no save to read.
  EXPECT_EQ(RunGame("--platform Editor --dump-save --data-dir /nonexistent/data-here").status, 0)
      << "a platform's name is read in any case";

  // The arguments are well formed here and the failure comes from what they point at, hence status
  // 1 and a message naming the path.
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
  // 2 seconds in steps of 0.05 make 40 frames, the count the pattern below expects. The pattern
  // also starts and ends with a newline, so the figures must fill a line of their own, after some
  // earlier output.
  Outcome run = RunGame("--headless --fixed-dt 0.05 --run-seconds 2 --frame-stats --data-dir " + data.path().string());
  EXPECT_EQ(run.status, 0) << run.output;
  // Headless, frames run but nothing is drawn between them.
  EXPECT_TRUE(std::regex_search(run.output, std::regex(R"(\nframes 40, drawn 0, median [0-9.]+ ms, p99 [0-9.]+ ms, )"
                                                       R"(cpu [0-9.]+ s, caches [0-9]+ MB\n)")))
      << run.output;
}

TEST(CommandLineTest, DumpSaveShowsThePlayersDataDecodedAndWritesNothing) {
  testsupport::TempDir data;
  // Plays 5 seconds in 20 steps of 0.25 to create the save that the rest of the test reads;
  // without it nothing below makes sense, hence ASSERT.
  ASSERT_EQ(RunGame("--headless --fixed-dt 0.25 --run-seconds 5 --data-dir " + data.path().string()).status, 0);
  // Taken after the game has quit and before the dump, so an equal time at the end shows that the
  // dump did not rewrite the file.
  auto before = std::filesystem::last_write_time(data.path() / "prefs.json");

  Outcome dump = RunGame("--dump-save --data-dir " + data.path().string());
  ASSERT_EQ(dump.status, 0) << dump.output;
  // Skips anything printed before the first brace. Text after the closing brace would make parse
  // throw and fail the test, so the JSON must come last.
  auto json = nlohmann::json::parse(dump.output.substr(dump.output.find('{')));
  // The bound is one below the 5 seconds played, so a count that falls short by up to a second
  // still passes.
  EXPECT_GE(json["UsingTime"].get<int64_t>(), 4) << "seconds played, counted by the game clock";
  EXPECT_TRUE(json.contains("Coin"));
  EXPECT_EQ(std::filesystem::last_write_time(data.path() / "prefs.json"), before);
}

}  // namespace
