// AttributionHelper: the game's face of the install-attribution SDK. It owns the SDK for the
// process (the start-up also asks it for the advertising id), starts it with the build's
// application token, and sends conversion events by token, some of them once per installation:
// the tokens already sent are kept in the player data (AdjustEventNameList), so no later run
// sends them again. Main thread; the SDK's callbacks arrive there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/AttributionSdk.h"
#include "ui/Singleton.h"

class AttributionHelper : public Singleton<AttributionHelper> {
 public:
  // --- the build's tokens for the running platform (Android or iOS; empty in the editor)
  static std::string_view APP_TOKEN();
  static std::string_view OPEN_APP_1();
  static std::string_view CLICK_VIDEO();
  static std::string_view watch_video();
  static std::string_view watch_video_1();
  static std::string_view watch_video_10();
  static std::string_view watch_video_20();

  // --- life cycle
  // Starts the SDK (production, its log suppressed, background sending, buffering, deferred deep
  // links opened) with the callbacks below, then loads the sent tokens from the player data.
  // Without a token (the editor) the SDK is left unstarted and its events are dropped.
  void Init();

  // --- events
  // Tracks the event, every call.
  void EventTrace(std::string_view eventToken);
  // Tracks the event and remembers its token, unless it was sent before and may not repeat.
  void EventTrace(std::string_view eventToken, bool isCanRepeat);
  // True while the token has never been sent (its name is kept from the game's first version).
  bool IsCanRepeatAttributionEvent(std::string_view eventToken) const;
  // Remembers the token and stores the whole list, unless it is there already.
  void AddAttributionEventNameList(std::string_view eventToken);

  // --- SDK callbacks
  // Keeps the SDK's device id of the new attribution as the player's UserAndroidId.
  void AttributionChangedDelegate(const sdk::AttributionInfo& attribution);
  void DeferredDeeplinkDelegate(const std::string& deeplink);
  void EventSuccessDelegate(const sdk::AttributionEventResult& success);
  void EventFailureDelegate(const sdk::AttributionEventResult& failure);

  // The SDK itself, for the advertising-id query and the device id.
  sdk::AttributionSdk& Sdk() { return sdk_; }

  // Tokens of the one-time events already sent. Read from the player data when the helper is
  // made and again at Init, so an event sent before Init cannot shorten the stored list.
  std::vector<std::string> attributionEventNameList;

 private:
  friend class Singleton<AttributionHelper>;
  AttributionHelper();

  sdk::AttributionSdk sdk_;
};
