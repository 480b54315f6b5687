// A game whose process can be restarted: the engine quits (saving the preferences as a quitting
// game does), every singleton goes, and a second engine starts on the same data folder and
// manual clock, reading the saved preferences. Also reads the SDK stand-ins' record files.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "support/GameFixture.h"

namespace analyticstest {

// One JSON object per line; a missing file has no records.
inline std::vector<nlohmann::json> ReadRecords(const std::filesystem::path& file) {
  std::vector<nlohmann::json> records;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
  return records;
}

// The records of one call kind ("event", "trackEvent", "start").
inline std::vector<nlohmann::json> Calls(const std::filesystem::path& file, const std::string& call) {
  std::vector<nlohmann::json> found;
  for (nlohmann::json& record : ReadRecords(file))
    if (record.value("call", "") == call) found.push_back(std::move(record));
  return found;
}

class AnalyticsTest : public testsupport::GameTest {
 protected:
  void RestartGame() {
    engine().Quit();
    harness.engine.reset();
    ResetProcessState();
    engine::EngineSettings settings;
    settings.clock = harness.clock;
    settings.deviceClock.emplace(engine::DeviceClock::TimePoint(std::chrono::seconds(testsupport::kTestEpochSeconds)),
                                 *harness.clock);
    settings.app.dataPath = harness.dataDir.path();
    settings.app.assetsPath = IT_ASSETS_DIR;
    settings.loadPrefs = true;
    harness.engine = std::make_unique<engine::Engine>(std::move(settings));
  }
};

}  // namespace analyticstest
