// BenchEngine: the running engine a benchmark of the game's code stands on. It reads the shipped
// assets and no player's data: its data folder is one of this process's own under TMPDIR, removed
// with its content at exit (BenchFolder, for a benchmark that needs only the folder).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "platform/engine/Engine.h"

namespace bench {

// A folder under TMPDIR named for the benchmark and the process, so that runs side by side
// never share one.
class BenchFolder {
 public:
  explicit BenchFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("idle-trainer-bench-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class BenchEngine {
 public:
  // On the real clock unless a benchmark brings the clock it steps itself.
  explicit BenchEngine(const std::string& name, std::shared_ptr<engine::Clock> clock = nullptr) : folder_(name) {
    engine::EngineSettings settings;
    settings.clock = std::move(clock);
    settings.loadPrefs = false;
    settings.app.dataPath = folder_.Path();
    engine_ = std::make_unique<engine::Engine>(std::move(settings));
  }

  engine::Engine& Engine() { return *engine_; }

 private:
  BenchFolder folder_;  // declared first: it goes after the engine
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace bench
