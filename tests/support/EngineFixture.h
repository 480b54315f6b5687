// A running engine on a manual clock for tests: frames advance only through Step, the
// device's wall clock starts at a fixed instant and follows the frame clock, and the data
// folder is a fresh temporary directory removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/engine/Engine.h"

namespace testsupport {

// A unique empty directory under the system's temporary folder, removed on destruction.
class TempDir {
 public:
  TempDir() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("idle-trainer-test-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// 2026-01-01T00:00:00Z: the device clock's start in tests.
inline constexpr int64_t kTestEpochSeconds = 1767225600;

struct EngineHarness {
  explicit EngineHarness(engine::EngineSettings settings = {}) {
    clock = std::make_shared<engine::ManualClock>();
    settings.clock = clock;
    if (!settings.deviceClock)
      settings.deviceClock.emplace(engine::DeviceClock::TimePoint(std::chrono::seconds(kTestEpochSeconds)), *clock);
    if (settings.app.dataPath.empty()) settings.app.dataPath = dataDir.path();
    if (settings.app.assetsPath.empty()) settings.app.assetsPath = IT_ASSETS_DIR;
    settings.loadPrefs = false;
    engine = std::make_unique<engine::Engine>(std::move(settings));
  }

  // One frame of `seconds`.
  void Step(double seconds = 1.0 / 60) {
    clock->Advance(seconds);
    engine->RunFrame();
  }
  // Frames of `step` until `seconds` have passed.
  void Run(double seconds, double step = 1.0 / 60) {
    for (double t = 0; t + 1e-9 < seconds; t += step) Step(step);
  }

  TempDir dataDir;
  std::shared_ptr<engine::ManualClock> clock;
  std::unique_ptr<engine::Engine> engine;
};

class EngineTest : public ::testing::Test {
 protected:
  // The engine goes first, while the test's own members (that hooks may touch) still live.
  void TearDown() override { harness.engine.reset(); }

  EngineHarness harness;
  engine::Engine& engine() { return *harness.engine; }
  void Step(double seconds = 1.0 / 60) { harness.Step(seconds); }
  void Run(double seconds, double step = 1.0 / 60) { harness.Run(seconds, step); }
};

}  // namespace testsupport
