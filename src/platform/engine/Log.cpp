/*
 * Sends each log line to the installed sink or to stderr, and lets a LogCapture stand in as that
 * sink for a while. One mutex guards the sink and the minimum level; each capture guards its
 * records with its own.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// A function-local static is built on first use, so logging works even during static
// initialisation.
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& CurrentSink() {
  static LogSink sink;
  return sink;
}

LogLevel& MinimumLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

// The sink runs with the mutex held, which keeps lines in order but means a sink must not log or
// call SetSink itself: the mutex is not recursive.
void Log::Write(LogLevel level, std::string text) {
  std::lock_guard lock(LogMutex());
  if (level < MinimumLevel()) return;
  LogRecord record{level, std::move(text)};
  if (CurrentSink()) {
    CurrentSink()(record);
  } else {
    std::fprintf(stderr, "%s%s\n", Prefix(level), record.text.c_str());
  }
}

LogSink Log::SetSink(LogSink sink) {
  std::lock_guard lock(LogMutex());
  std::swap(CurrentSink(), sink);
  return sink;
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(LogMutex());
  MinimumLevel() = level;
}

struct LogCapture::Shared {
  mutable std::mutex mutex;
  std::vector<LogRecord> records;
};

LogCapture::LogCapture() : shared_(std::make_shared<Shared>()) {
  // The lambda shares ownership of the records, so they live as long as any copy of the sink.
  previous_ = Log::SetSink([shared = shared_](const LogRecord& record) {
    std::lock_guard lock(shared->mutex);
    shared->records.push_back(record);
  });
}

// Puts back the sink found at construction, so nested captures must end in reverse order.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

std::vector<LogRecord> LogCapture::Records() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->records;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
  std::lock_guard lock(shared_->mutex);
  for (const auto& record : shared_->records)
    if (record.level == level && record.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(shared_->mutex);
  int count = 0;
  for (const auto& record : shared_->records) count += record.level == level;
  return count;
}

void LogCapture::Clear() {
  std::lock_guard lock(shared_->mutex);
  shared_->records.clear();
}

}  // namespace engine
