/*
 * Sends analytics events through the SDK it owns and remembers the three-part ones, so that a
 * caller can ask for an event to go out once only. The static methods work on the single instance,
 * whose list of sent events is loaded from the player data and written back whole whenever an
 * event is added.
 */
#include "analytics/EventStatsHelper.h"

#include <algorithm>
#include <utility>

#include "config/CommonConfigLoader.h"
#include "platform/engine/Log.h"
#include "state/CommonDataHandler.h"

EventStatsHelper::EventStatsHelper() : checkStatsEventNameList_(CommonDataHandler::Instance().UmengEventNameList()) {}

void EventStatsHelper::Init() {
  EventStatsHelper& self = Instance();
  // Comes before the key test, so the list is refreshed even when the SDK is not started.
  self.checkStatsEventNameList_ = CommonDataHandler::Instance().UmengEventNameList();
  CommonConfigLoader& config = CommonConfigLoader::Instance();
  std::string appKey = config.GetAnalyticsAppKey();
  if (appKey.empty()) {
    engine::Log::Info("analytics: no application key on this platform; its events are not sent");
    return;
  }
  std::string channel = config.configModel().AnalyticsChannel;
  if (channel.empty()) channel = DEFAULT_CHANNEL;
  self.sdk_.Start({.appKey = std::move(appKey), .channel = std::move(channel)});
}

void EventStatsHelper::OnEvent(std::string_view eventId, std::string_view key, std::string_view value, bool bCheck,
                               bool isCheckNewUser) {
  // The identity is the three parts joined: Free_Coins, action and show give Free_Coinsactionshow.
  // It is what the player data stores, so another format would make events already sent look new.
  std::string identity = std::string(eventId) + std::string(key) + std::string(value);
  if (bCheck && IsContainRepeatStatsEvent(identity)) return;
  // An event held back here is not recorded either.
  if (isCheckNewUser && CommonDataHandler::Instance().IsUpgradeUser()) return;
  Sdk().SendEvent(eventId, key, value);
  // Recorded without bCheck as well, so a later checked call finds it.
  AddStatsEventNameList(identity);
}

// The label form is neither checked nor recorded.
void EventStatsHelper::OnEvent(std::string_view eventId, std::string_view label) { Sdk().SendEvent(eventId, label); }

bool EventStatsHelper::IsContainRepeatStatsEvent(std::string_view value) {
  const std::vector<std::string>& sent = checkStatsEventNameList();
  return std::find(sent.begin(), sent.end(), value) != sent.end();
}

void EventStatsHelper::AddStatsEventNameList(std::string_view value) {
  if (IsContainRepeatStatsEvent(value)) return;
  // Taken from the member directly, because the accessor below gives only a const view.
  std::vector<std::string>& sent = Instance().checkStatsEventNameList_;
  sent.emplace_back(value);
  CommonDataHandler::Instance().SetUmengEventNameList(sent);
}

const std::vector<std::string>& EventStatsHelper::checkStatsEventNameList() {
  return Instance().checkStatsEventNameList_;
}

sdk::AnalyticsSdk& EventStatsHelper::Sdk() { return Instance().sdk_; }
