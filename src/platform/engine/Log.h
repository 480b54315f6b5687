// Log: the engine's one logging channel. Lines go to stderr unless a sink is installed;
// tests install a LogCapture to check the error lines the game is meant to print.
// Thread-safe: SDK callbacks may log from their own threads.
#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogRecord {
  LogLevel level;
  std::string text;
};

using LogSink = std::function<void(const LogRecord&)>;

class Log {
 public:
  static void Write(LogLevel level, std::string text);

  template <class... Parts>
  static void Info(const Parts&... parts) {
    Write(LogLevel::Info, Concat(parts...));
  }
  template <class... Parts>
  static void Warning(const Parts&... parts) {
    Write(LogLevel::Warning, Concat(parts...));
  }
  template <class... Parts>
  static void Error(const Parts&... parts) {
    Write(LogLevel::Error, Concat(parts...));
  }

  // Replaces the sink and returns the previous one; an empty sink means stderr.
  static LogSink SetSink(LogSink sink);
  // Lines below this level are dropped before they reach the sink (stderr default: Info).
  static void SetMinimumLevel(LogLevel level);

  template <class... Parts>
  static std::string Concat(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
  }
};

// Collects every line logged while it lives (and still forwards nothing to stderr).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogRecord> Records() const;
  // True when some line of the level contains the text.
  bool Contains(std::string_view text, LogLevel level = LogLevel::Error) const;
  int Count(LogLevel level) const;
  void Clear();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  LogSink previous_;
};

}  // namespace engine
