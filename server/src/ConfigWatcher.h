// ConfigWatcher: the operator's settings file, re-read when it changes. Every request asks for
// Current(); at most once a second that call compares the file's modification time, size and
// identity with the last reading and, when they differ, reads it again. A file that does not
// read as valid settings leaves the previous ones in force (and is reported once). Thread-safe.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "ServerConfig.h"

class ConfigWatcher {
 public:
  // Told of every reading after the first: the new settings are in force, or the file was refused.
  using Report = std::function<void(bool applied, const std::string& message)>;

  // With an empty path the built-in settings apply and nothing is watched. Otherwise the file is
  // read now; ServerConfig::FormatError when it is missing or invalid.
  explicit ConfigWatcher(std::filesystem::path file, Report report = {});

  std::shared_ptr<const ServerConfig> Current();
  const std::filesystem::path& File() const { return file_; }

 private:
  struct Stamp {
    std::filesystem::file_time_type::rep mtime = 0;
    uintmax_t size = 0;
    uintmax_t inode = 0;
    bool operator==(const Stamp&) const = default;
  };

  static Stamp StampOf(const std::filesystem::path& file);
  void Reread();

  std::filesystem::path file_;
  Report report_;
  std::mutex mutex_;
  std::shared_ptr<const ServerConfig> current_;
  Stamp stamp_;
  std::atomic<std::chrono::steady_clock::rep> nextCheck_{0};
};
