// NetworkGameTest: a game on the manual clock whose build record (Config/NetworkConfig) sends
// requests to the domains a test names, usually a trainer-server on loopback. The assets are the
// repository's, with only that record replaced. Frames advance game time; HTTP waits are real
// time, so RunUntil steps frames until a condition holds or a real-time limit passes.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "integration/TrainerServerProcess.h"
#include "net/DomainScoreTable.h"
#include "support/EngineFixture.h"
#include "ui/Singleton.h"

namespace testsupport {

inline constexpr const char* kIntegrationPassphrase = "integration pass phrase";

class NetworkGameTest : public ::testing::Test {
 protected:
  NetworkGameTest() {
    SingletonRegistry::DestroyAll();
    DomainScoreTable::ResetAll();
  }
  void TearDown() override {
    harness_.reset();  // the engine first, then what its objects may have touched
    SingletonRegistry::DestroyAll();
    DomainScoreTable::ResetAll();
  }

  struct Record {
    std::string server{};
    std::vector<std::string> backups{};
    int requestTimeout = 10;
    int connectionTimeout = 5;
  };

  // Starts the game's engine with the record; call once, before the first request.
  void StartGame(const Record& record) {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(IT_ASSETS_DIR))
      if (entry.path().filename() != "Config")
        fs::create_directory_symlink(entry.path(), assets_.path() / entry.path().filename());
    fs::create_directories(assets_.path() / "Config");
    fs::create_symlink(fs::path(IT_ASSETS_DIR) / "Config" / "CommonConfig.json",
                       assets_.path() / "Config" / "CommonConfig.json");
    nlohmann::json network{{"DevServerDomain", record.server},        {"ProServerDomain", record.server},
                           {"ProServerDomainBackUp", record.backups}, {"MaxConnectionPerServer", 4},
                           {"RequestTimeout", record.requestTimeout}, {"ConnectionTimeout", record.connectionTimeout},
                           {"ApplicationId", "it_integration"},       {"SecretKey", kIntegrationPassphrase}};
    std::ofstream(assets_.path() / "Config" / "NetworkConfig.json") << network.dump(2);
    engine::EngineSettings settings;
    settings.app.assetsPath = assets_.path();
    harness_.emplace(std::move(settings));
  }

  // Frames until `done` holds; false when `seconds` of real time pass first.
  bool RunUntil(const std::function<bool()>& done, double seconds = 15) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      harness_->Step(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Frames for `seconds` of real time (to show that nothing arrives).
  void RunFor(double seconds) {
    RunUntil([] { return false; }, seconds);
  }

  EngineHarness& harness() { return *harness_; }

 private:
  TempDir assets_;
  std::optional<EngineHarness> harness_;
};

}  // namespace testsupport
