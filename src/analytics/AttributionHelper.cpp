/*
 * Looks up event tokens in the build configuration, starts the attribution SDK with them, and
 * keeps a list of tokens already sent. The one-time form of EventTrace checks that list, adds to
 * it and then tracks; the plain form goes straight to the SDK. The list in memory and the one in
 * the player data are kept in step by AddAttributionEventNameList, which stores it whole after
 * each addition.
 */
#include "analytics/AttributionHelper.h"

#include <algorithm>
#include <utility>

#include "config/CommonConfigLoader.h"
#include "platform/engine/Log.h"
#include "state/CommonDataHandler.h"

namespace {

// The attribution tokens are build configuration (the common record), per store platform.
std::string_view ForPlatform(std::string_view name) { return CommonConfigLoader::Instance().GetAttributionToken(name); }

}  // namespace

// The quoted name is the key looked up in the configuration, so it must match the entry there
// letter for letter.
std::string_view AttributionHelper::APP_TOKEN() { return ForPlatform("APP_TOKEN"); }
std::string_view AttributionHelper::OPEN_APP_1() { return ForPlatform("OPEN_APP_1"); }
std::string_view AttributionHelper::CLICK_VIDEO() { return ForPlatform("CLICK_VIDEO"); }
std::string_view AttributionHelper::watch_video() { return ForPlatform("watch_video"); }
std::string_view AttributionHelper::watch_video_1() { return ForPlatform("watch_video_1"); }
std::string_view AttributionHelper::watch_video_10() { return ForPlatform("watch_video_10"); }
std::string_view AttributionHelper::watch_video_20() { return ForPlatform("watch_video_20"); }

AttributionHelper::AttributionHelper()
    : attributionEventNameList(CommonDataHandler::Instance().AdjustEventNameList()) {}

void AttributionHelper::Init() {
  if (APP_TOKEN().empty()) {
    engine::Log::Info("attribution: no application token on this platform; its events are not sent");
  } else {
    sdk::AttributionConfig config;
    config.appToken = std::string(APP_TOKEN());
    config.environment = sdk::AttributionEnvironment::Production;
    config.logLevel = sdk::AttributionLogLevel::Suppress;
    config.sendInBackground = true;
    config.eventBuffering = true;
    config.launchDeferredDeeplink = true;
    // The SDK is a member: it and its pending callbacks go before this object does.
    config.onAttributionChanged = [this](const sdk::AttributionInfo& info) { AttributionChangedDelegate(info); };
    config.onDeferredDeeplink = [this](const std::string& deeplink) { DeferredDeeplinkDelegate(deeplink); };
    config.onEventSuccess = [this](const sdk::AttributionEventResult& result) { EventSuccessDelegate(result); };
    config.onEventFailure = [this](const sdk::AttributionEventResult& result) { EventFailureDelegate(result); };
    // The configuration is moved into the SDK, so every setting and callback has to be in place
    // before this call.
    sdk_.Start(std::move(config));
  }
  // Outside the branch, so the list is read again even when there is no application token.
  attributionEventNameList = CommonDataHandler::Instance().AdjustEventNameList();
}

// Leaves the list alone: a token sent only this way still counts as unsent for the one-time form.
void AttributionHelper::EventTrace(std::string_view eventToken) { sdk_.TrackEvent(eventToken); }

// The flag lifts only the check, not the recording. After a call with true, a later call with
// false for the same token is refused. The token is stored before the event is handed over, and
// the SDK's success or failure callback does not change that.
void AttributionHelper::EventTrace(std::string_view eventToken, bool isCanRepeat) {
  if (!isCanRepeat && !IsCanRepeatAttributionEvent(eventToken)) return;
  AddAttributionEventNameList(eventToken);
  sdk_.TrackEvent(eventToken);
}

bool AttributionHelper::IsCanRepeatAttributionEvent(std::string_view eventToken) const {
  return std::find(attributionEventNameList.begin(), attributionEventNameList.end(), eventToken) ==
         attributionEventNameList.end();
}

// A known token returns early, which keeps the list free of duplicates and saves a write of the
// player data.
void AttributionHelper::AddAttributionEventNameList(std::string_view eventToken) {
  if (!IsCanRepeatAttributionEvent(eventToken)) return;
  attributionEventNameList.emplace_back(eventToken);
  CommonDataHandler::Instance().SetAdjustEventNameList(attributionEventNameList);
}

// The other fields of the attribution are not used.
void AttributionHelper::AttributionChangedDelegate(const sdk::AttributionInfo& attribution) {
  CommonDataHandler::Instance().SetUserAndroidId(attribution.deviceId);
}

// The game opens no deep links and needs no word of delivered events.
void AttributionHelper::DeferredDeeplinkDelegate(const std::string&) {}
void AttributionHelper::EventSuccessDelegate(const sdk::AttributionEventResult&) {}
void AttributionHelper::EventFailureDelegate(const sdk::AttributionEventResult&) {}
