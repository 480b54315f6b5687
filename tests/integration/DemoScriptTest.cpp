// The demo that ./run.sh plays without a display stays playable: scripts/demo.script runs from a
// first launch to its end against the real trainer-server, leaves every screenshot it names, and
// the player it made shows up in the server's database. Played twice without a server, it ends
// with the same save: every random choice comes from the seed a script gets.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "TrainerServerProcess.h"
#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace {

TEST(DemoScriptTest, TheDemoPlaysToItsEndAndWritesItsScreenshots) {
  const std::filesystem::path script = std::filesystem::path(IT_ASSETS_DIR) / ".." / "scripts" / "demo.script";
  std::ifstream in(script);
  ASSERT_TRUE(in) << script;
  std::vector<std::string> shots;
  const std::regex screenshot(R"(^screenshot\s+(\S+))");
  for (std::string line; std::getline(in, line);)
    if (std::smatch m; std::regex_search(line, m, screenshot)) shots.push_back(m[1]);
  ASSERT_FALSE(shots.empty());

  testsupport::TrainerServerProcess server(testsupport::TrainerServerProcess::ShippedSettings());
  ASSERT_NE(server.Port(), 0) << server.Log();
  testsupport::TempDir dir;
  // The screenshots' paths are relative to the folder the game runs in, as ./run.sh runs it.
  const std::string command = "cd '" + dir.path().string() + "' && '" + IT_GAME_BINARY +
                              "' --headless --ads instant --server " + server.Domain() + " --data-dir data --script '" +
                              std::filesystem::absolute(script).string() + "' 2>&1";
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int raw = ::pclose(pipe);
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << output;
  for (const std::string& shot : shots) EXPECT_TRUE(std::filesystem::exists(dir.path() / shot)) << shot;

  EXPECT_EQ(server.Query("SELECT count(*) FROM users"), "1") << "the demo's player logged in";
}

// The decoded save of a demo played in a folder of its own, with what legitimately differs from
// one run to the next left out: the wall-clock stamps, the installation's ids, and the analytics
// lists (their texts carry network timings).
nlohmann::json DemoSave(const std::filesystem::path& folder, const std::string& options) {
  const std::filesystem::path script = std::filesystem::path(IT_ASSETS_DIR) / ".." / "scripts" / "demo.script";
  const std::string data = (folder / "data").string();
  testsupport::Outcome run =
      testsupport::RunGame("--headless --ads instant --server 127.0.0.1:9 --data-dir " + data + " " + options +
                           " --script " + std::filesystem::absolute(script).string());
  EXPECT_EQ(run.status, 0) << run.output;
  testsupport::Outcome dump = testsupport::RunGame("--data-dir " + data + " --dump-save");
  EXPECT_EQ(dump.status, 0) << dump.output;
  nlohmann::json save = nlohmann::json::parse(dump.output.substr(dump.output.find('{')));
  for (const char* key : {"OfflineStamp", "FirstLoginTime", "LastInterstitialAdPlayTime", "GoogleAdvertiseId",
                          "UserAndroidId", "UmengEventNameList", "AdjustEventNameList", "MonetezationAdsKibanaEvent"})
    save.erase(key);
  return save;
}

TEST(DemoScriptTest, TheDemoPlayedTwiceEndsWithTheSameSave) {
  testsupport::TempDir dir;
  nlohmann::json first = DemoSave(dir.path() / "first", "");
  nlohmann::json second = DemoSave(dir.path() / "second", "");
  ASSERT_TRUE(first.contains("Coin") && first.contains("TrainerData")) << first.dump(2);
  EXPECT_EQ(first, second) << "first:\n" << first.dump(2) << "\nsecond:\n" << second.dump(2);
  // The same seed given on the command line replays it too.
  EXPECT_EQ(DemoSave(dir.path() / "seeded-a", "--seed 77"), DemoSave(dir.path() / "seeded-b", "--seed 77"));
}

}  // namespace
