/*
 * Builds each log entry as one string starting with a UTC time stamp, then passes it to Write,
 * which sends it to the descriptor. Request also filters and shortens the method and path, while
 * Info appends its message unchanged. The methods share only the descriptor and the request
 * switch, and change neither.
 */
#include "ServerLog.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

std::string TimeStamp() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  // strftime returns 19 for a four-digit year, so the fraction overwrites its terminating null; 7
  // ms gives ".007Z".
  std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
  return text;
}

// A path is the client's text: keep control characters and spaces out of the line, and bound it.
void AppendClean(std::string& line, std::string_view text, size_t limit) {
  for (size_t i = 0; i < text.size() && i < limit; ++i) {
    // Without the unsigned cast, bytes from 0x80 up could be negative and become '?', which would
    // spoil UTF-8 paths.
    unsigned char c = static_cast<unsigned char>(text[i]);
    line += (c <= 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  }
  if (text.size() > limit) line += "...";
}

}  // namespace

void ServerLog::Request(std::string_view method, std::string_view path, int status, double milliseconds) const {
  if (!requests_) return;
  std::string line = TimeStamp();
  line += ' ';
  AppendClean(line, method.empty() ? "-" : method, 16);
  line += ' ';
  AppendClean(line, path.empty() ? "-" : path, 200);
  char tail[48];
  if (milliseconds >= 0)
    std::snprintf(tail, sizeof tail, " %d %.3f ms\n", status, milliseconds);
  else
    std::snprintf(tail, sizeof tail, " %d - ms\n", status);
  line += tail;
  Write(std::move(line));
}

void ServerLog::Info(std::string_view message) const {
  std::string line = TimeStamp();
  line += " trainer-server: ";
  line += message;
  line += '\n';
  Write(std::move(line));
}

void ServerLog::Write(std::string line) const {
  const char* data = line.data();
  size_t left = line.size();
  while (left > 0) {
    ssize_t written = ::write(fd_, data, left);
    // Interrupted before writing anything: the same bytes are tried again. After a short write,
    // the loop sends the remainder.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a closed log must not stop the server
    data += written;
    left -= static_cast<size_t>(written);
  }
}
