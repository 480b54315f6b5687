// Kills a process that is saving its prefs, again and again, at random moments, and checks each
// time that the file left behind is one of the states the process wrote, whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using State = std::map<std::string, std::string>;

constexpr int kKills = 1000;
constexpr unsigned kSeed = 20260101;

// The child's k-th save. Sizes change with k, so a torn file or a mix of two saves cannot pass.
State StateAt(long k) {
  return {{"counter", std::to_string(k)},
          {"note", std::string(1 + (k % 97) * 13, static_cast<char>('a' + k % 26))},
          {"名前", "トレーナー" + std::to_string(k * 7)}};
}

// Goes on from the saved counter, so that across kills the file can only move forwards. Tells
// the parent through `ready` when the saving starts: the kill's delay counts from there, not from
// the fork, which under the sanitizers takes longer than many saves.
[[noreturn]] void SaveUntilKilled(const fs::path& file, int ready) {
  engine::PlayerPrefs prefs(file);
  prefs.Load();
  long k = std::strtol(prefs.GetString("counter", "0").c_str(), nullptr, 10);
  if (::write(ready, "r", 1) != 1) ::_exit(4);
  for (int i = 0; i < 1'000'000; ++i) {
    for (const auto& [key, value] : StateAt(++k)) prefs.SetString(key, value);
    if (!prefs.Save()) ::_exit(3);
  }
  ::_exit(0);
}

// The counter of the state in the file, or a failure saying what is wrong with it.
testing::AssertionResult WholeState(const fs::path& file, long& counter) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return testing::AssertionFailure() << "not a JSON object: [" << bytes << "]";
  State state;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!it.value().is_string()) return testing::AssertionFailure() << "a value is not a string: " << bytes;
    state[it.key()] = it.value().get<std::string>();
  }
  counter = std::strtol(state["counter"].c_str(), nullptr, 10);
  if (state != StateAt(counter)) return testing::AssertionFailure() << "not a state the child wrote: " << bytes;
  return testing::AssertionSuccess();
}

// How long one save takes here, so the kills cover whole saves on a slow disk too.
std::chrono::microseconds MedianSaveTime(const fs::path& folder) {
  engine::PlayerPrefs prefs(folder / "calibration.json");
  std::vector<std::chrono::microseconds> times;
  for (long k = 1; k <= 7; ++k) {
    for (const auto& [key, value] : StateAt(k)) prefs.SetString(key, value);
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(prefs.Save());
    times.push_back(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
  }
  fs::remove(folder / "calibration.json");
  std::nth_element(times.begin(), times.begin() + 3, times.end());
  return times[3];
}

TEST(PlayerPrefsKillSoakTest, EveryKillLeavesNoFileBeforeTheFirstSaveOrOneWholeSavedState) {
  testsupport::TempDir dir;
  const fs::path file = dir.path() / "prefs.json";
  const double longestMicros = std::max(3000.0, 8.0 * static_cast<double>(MedianSaveTime(dir.path()).count()));
  std::mt19937 random(kSeed);
  // Log-uniform: as many kills in the first microseconds of a save as in its last milliseconds.
  std::uniform_real_distribution<double> logDelay(std::log(5.0), std::log(longestMicros));

  long last = 0;  // 0: no save has been seen yet
  int advanced = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1) << "fork failed";
    if (child == 0) {
      ::close(ready[0]);
      SaveUntilKilled(file, ready[1]);
    }
    ::close(ready[1]);  // so that the read sees the end when the child dies before it is ready
    char byte = 0;
    const ssize_t got = ::read(ready[0], &byte, 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(std::exp(logDelay(random))));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "kill " << kill << ": the child ended by itself with status " << status;
    ASSERT_EQ(got, 1) << "kill " << kill << ": the child never started saving";

    for (const auto& entry : fs::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      ASSERT_TRUE(name == "prefs.json" || name == "prefs.json.tmp") << "kill " << kill << " left " << name;
    }
    if (!fs::exists(file)) {
      ASSERT_EQ(last, 0) << "kill " << kill << ": the file vanished after a save had completed";
      continue;
    }
    long counter = 0;
    ASSERT_TRUE(WholeState(file, counter)) << "kill " << kill << " (seed " << kSeed << ")";
    ASSERT_GE(counter, last) << "kill " << kill << ": the file went back to an older state";
    advanced += counter > last;
    last = counter;
  }
  // Kills that all landed before any save finished would have proved nothing.
  EXPECT_GT(advanced, kKills / 20) << "too few kills landed after a completed save";
  RecordProperty("saves_completed", static_cast<int>(last));
  RecordProperty("kills_after_a_new_save", advanced);
}

}  // namespace
