// AnalyticsSdk: the stand-in for the analytics SDK. It starts with an application key and a
// channel, then takes named events, each with one attribute (key and value) or with a label.
// Nothing leaves the machine: every call it receives is appended to analytics.jsonl in the data
// folder, one JSON object a line, for tests and people to read. Events before a start are
// dropped (and logged), as the real SDK would not know where to send them. Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/RecordFile.h"

namespace sdk {

struct AnalyticsConfig {
  std::string appKey;
  std::string channel;
};

class AnalyticsSdk {
 public:
  // --- life cycle
  // Refused (false, and logged) when already started or when the key is empty.
  bool Start(AnalyticsConfig config);
  bool IsStarted() const { return started_; }
  const AnalyticsConfig& Config() const { return config_; }

  // --- events (an empty event id is refused and logged)
  void SendEvent(std::string_view eventId, std::string_view key, std::string_view value);
  void SendEvent(std::string_view eventId, std::string_view label);

  // analytics.jsonl in the data folder.
  static std::filesystem::path RecordPath();

 private:
  bool CanSend(std::string_view eventId) const;
  void Record(const std::string& line);

  AnalyticsConfig config_;
  bool started_ = false;
  std::optional<RecordFile> records_;
};

}  // namespace sdk
