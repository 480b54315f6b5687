/*
 * Readers get a shared pointer to an immutable settings object, so a request keeps the one it
 * started with while a newer one replaces it. An atomic deadline picks the caller that checks the
 * file, and the mutex guards the current pointer and the file stamp.
 */
#include "ConfigWatcher.h"

#include <sys/stat.h>

namespace {

constexpr std::chrono::seconds kCheckInterval{1};

std::chrono::steady_clock::rep Ticks(std::chrono::steady_clock::time_point at) { return at.time_since_epoch().count(); }

}  // namespace

ConfigWatcher::ConfigWatcher(std::filesystem::path file, Report report)
    : file_(std::move(file)), report_(std::move(report)) {
  if (file_.empty()) {
    current_ = std::make_shared<const ServerConfig>(ServerConfig::Defaults());
    return;
  }
  // The stamp is taken before the file is read: a change made in between then shows up as a
  // difference at the next check instead of being missed.
  stamp_ = StampOf(file_);
  current_ = std::make_shared<const ServerConfig>(ServerConfig::Load(file_));
  nextCheck_ = Ticks(std::chrono::steady_clock::now() + kCheckInterval);
}

ConfigWatcher::Stamp ConfigWatcher::StampOf(const std::filesystem::path& file) {
  struct stat info {};
  // A file that cannot be examined gets the all-zero stamp, so its disappearance counts as a
  // change.
  if (stat(file.c_str(), &info) != 0) return {};
  return Stamp{
      static_cast<std::filesystem::file_time_type::rep>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
      static_cast<uintmax_t>(info.st_size), static_cast<uintmax_t>(info.st_ino)};
}

std::shared_ptr<const ServerConfig> ConfigWatcher::Current() {
  if (!file_.empty()) {
    auto now = std::chrono::steady_clock::now();
    auto due = nextCheck_.load(std::memory_order_relaxed);
    // One caller per second wins the check; the others go on with the settings in force.
    if (Ticks(now) >= due && nextCheck_.compare_exchange_strong(due, Ticks(now + kCheckInterval))) Reread();
  }
  std::lock_guard lock(mutex_);
  return current_;
}

void ConfigWatcher::Reread() {
  Stamp stamp = StampOf(file_);
  {
    std::lock_guard lock(mutex_);
    if (stamp == stamp_) return;
    stamp_ = stamp;  // a refused file is reported once, not every second
  }
  try {
    // Loading happens outside the lock, so other callers still get the previous settings
    // meanwhile.
    auto fresh = std::make_shared<const ServerConfig>(ServerConfig::Load(file_));
    {
      std::lock_guard lock(mutex_);
      current_ = std::move(fresh);
    }
    if (report_) report_(true, "settings re-read from " + file_.string());
  } catch (const ServerConfig::FormatError& error) {
    if (report_) report_(false, std::string(error.what()) + "; the previous settings stay in force");
  }
}
