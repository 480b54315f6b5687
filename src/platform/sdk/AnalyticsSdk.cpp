/*
 * Turns analytics calls into JSON lines appended to a record file. Start checks and keeps the
 * configuration and writes the first line. Each SendEvent asks CanSend, builds its text with Line
 * and passes it to Record. Events that CanSend refuses leave no line and are not kept for later.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace sdk {
namespace {

// One record line: the call's members after its time stamp. Texts the game passes may hold bad
// UTF-8; the record shows them replaced rather than losing the line.
std::string Line(const nlohmann::json& call) {
  // A member named time in the call would replace the stamp.
  nlohmann::json line{{"time", RecordFile::StampMilliseconds()}};
  line.update(call);
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

bool AnalyticsSdk::Start(AnalyticsConfig config) {
  // Both refusals leave the object unchanged, so a start refused for an empty key can be tried
  // again.
  if (started_) {
    engine::Log::Warning("analytics: Start called again; the first start stands");
    return false;
  }
  if (config.appKey.empty()) {
    engine::Log::Error("analytics: no application key; the SDK is not started");
    return false;
  }
  config_ = std::move(config);
  started_ = true;
  Record(Line({{"call", "start"}, {"appKey", config_.appKey}, {"channel", config_.channel}}));
  return true;
}

bool AnalyticsSdk::CanSend(std::string_view eventId) const {
  if (!started_) {
    engine::Log::Warning("analytics: event \"", eventId, "\" dropped: the SDK is not started");
    return false;
  }
  if (eventId.empty()) {
    engine::Log::Error("analytics: an event without an id is dropped");
    return false;
  }
  return true;
}

void AnalyticsSdk::SendEvent(std::string_view eventId, std::string_view key, std::string_view value) {
  if (!CanSend(eventId)) return;
  // The pair becomes an object with one member: key level and value 3 give {"level":"3"}.
  nlohmann::json attributes{{std::string(key), value}};
  Record(Line({{"call", "event"}, {"eventId", eventId}, {"attributes", attributes}}));
}

void AnalyticsSdk::SendEvent(std::string_view eventId, std::string_view label) {
  if (!CanSend(eventId)) return;
  Record(Line({{"call", "event"}, {"eventId", eventId}, {"label", label}}));
}

void AnalyticsSdk::Record(const std::string& line) {
  // Created at the first record, which is the one Start writes, and kept for the later ones.
  if (!records_) records_.emplace(RecordPath());
  records_->Append(line);
}

std::filesystem::path AnalyticsSdk::RecordPath() {
  return engine::Application::persistentDataPath() / "analytics.jsonl";
}

}  // namespace sdk
