// EventStatsHelper: the game's face of the analytics SDK: named events with one attribute
// (key = value). Every event sent is remembered by its identity (event id, key and value run
// together) in the player data (UmengEventNameList); events sent with bCheck are suppressed
// once their identity is known, so they go out once per installation. Called as static
// functions; the state (the SDK and the list) lives in the singleton instance, so it is made on
// first use and reset with the other singletons. Main thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/AnalyticsSdk.h"
#include "ui/Singleton.h"

class EventStatsHelper : public Singleton<EventStatsHelper> {
 public:
  // The channel reported at start when the build's common record names none.
  static constexpr std::string_view DEFAULT_CHANNEL = "official";

  // --- life cycle
  // Loads the sent identities from the player data, then starts the SDK with the running
  // platform's analytics key (CommonConfig) and the build's channel. Without a key (the editor)
  // the SDK is left unstarted and its events are dropped.
  static void Init();

  // --- events
  // Skipped when bCheck is set and the identity was sent before, or when isCheckNewUser is set
  // and the player came by an upgrade (IsUpgradeUser); otherwise sent and its identity kept.
  static void OnEvent(std::string_view eventId, std::string_view key, std::string_view value, bool bCheck = false,
                      bool isCheckNewUser = false);
  // An event with a label; not remembered.
  static void OnEvent(std::string_view eventId, std::string_view label);

  // --- the identities of the events sent
  static bool IsContainRepeatStatsEvent(std::string_view value);
  // Remembers the identity and stores the whole list, unless it is there already.
  static void AddStatsEventNameList(std::string_view value);
  // Read from the player data when the helper is made and again at Init, so an event sent
  // before Init cannot shorten the stored list.
  static const std::vector<std::string>& checkStatsEventNameList();

  // The SDK itself.
  static sdk::AnalyticsSdk& Sdk();

 private:
  friend class Singleton<EventStatsHelper>;
  EventStatsHelper();

  std::vector<std::string> checkStatsEventNameList_;
  sdk::AnalyticsSdk sdk_;
};
