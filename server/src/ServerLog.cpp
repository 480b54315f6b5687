/*
 * Formats request and message lines as text or JSON and writes them to a file descriptor. Request
 * and Info each build a complete line, newline included, and pass it to Write, so a line normally
 * leaves in one system call. The only state changed between calls is TimeStamp's per-thread cache,
 * which needs no lock.
 */
#include "ServerLog.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "ServerText.h"

namespace {

// "2025-01-02T03:04:05.678Z". The part up to the seconds is formatted once a second per thread:
// at tens of thousands of lines a second the calendar arithmetic shows.
std::string TimeStamp() {
  using namespace std::chrono;
  // No current time equals -1, so a thread's first call fills the text.
  thread_local std::time_t cachedSecond = -1;
  thread_local char cachedText[24];
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  if (seconds != cachedSecond) {
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::strftime(cachedText, sizeof cachedText, "%Y-%m-%dT%H:%M:%S", &utc);
    cachedSecond = seconds;
  }
  auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  char text[40];
  std::snprintf(text, sizeof text, "%s.%03dZ", cachedText, static_cast<int>(millis));
  return text;
}

// The dash keeps an empty field from shifting the columns of a text line.
std::string OrDash(std::string_view text, size_t limit) { return text.empty() ? "-" : ServerText::Quoted(text, limit); }

}  // namespace

void ServerLog::Request(const RequestRecord& record) const {
  if (!requests_) return;
  std::string method = OrDash(record.method, 16);
  std::string path = OrDash(record.path, 200);
  std::string client = OrDash(record.client, 64);
  if (format_ == Format::kJson) {
    // The duration is rounded to three decimals: 0.41237 becomes 412.37, then 412, then 0.412.
    nlohmann::json line{{"time", TimeStamp()},
                        {"request_id", record.requestId},
                        {"client", client},
                        {"method", method},
                        {"path", path},
                        {"status", record.status},
                        {"ms", std::round(record.milliseconds * 1000) / 1000}};
    Write(line.dump() + '\n');
    return;
  }
  char tail[48];
  std::snprintf(tail, sizeof tail, " %d %.3f ms\n", record.status, record.milliseconds);
  Write(TimeStamp() + ' ' + std::string(record.requestId) + ' ' + client + ' ' + method + ' ' + path + tail);
}

void ServerLog::Info(std::string_view message) const {
  if (format_ == Format::kJson) {
    nlohmann::json line{{"time", TimeStamp()}, {"message", message}};
    // The replace handler puts U+FFFD in place of ill-formed UTF-8; the default one would throw
    // out of a logging call.
    Write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
    return;
  }
  Write(TimeStamp() + " trainer-server: " + std::string(message) + '\n');
}

// A short write continues with the remaining bytes and an interrupted one is retried; any other
// failure drops the rest of the line.
void ServerLog::Write(std::string line) const {
  const char* data = line.data();
  size_t left = line.size();
  while (left > 0) {
    ssize_t written = ::write(fd_, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a closed log must not stop the server
    data += written;
    left -= static_cast<size_t>(written);
  }
}
