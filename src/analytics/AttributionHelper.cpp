#include "analytics/AttributionHelper.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "state/CommonDataHandler.h"

namespace {

// The attribution service's credentials of this build: an application token of 12 and event
// tokens of 6 lowercase letters and digits, one set per store platform.
struct PlatformToken {
  std::string_view android;
  std::string_view iOS;
};

constexpr PlatformToken kAppToken{"q7m2x9k4t1vb", "h5n8c2r6z1pd"};
constexpr PlatformToken kOpenApp1{"a4k9p2", "i4o2p9"};
constexpr PlatformToken kClickVideo{"c7v1n8", "i7c3k1"};
constexpr PlatformToken kWatchVideo{"w3v6d2", "i2w8v5"};
constexpr PlatformToken kWatchVideo1{"w1x5r8", "i1w6e3"};
constexpr PlatformToken kWatchVideo10{"w0t4h6", "i0w9t7"};
constexpr PlatformToken kWatchVideo20{"w2y7j3", "i2w4y8"};

std::string_view ForPlatform(const PlatformToken& token) {
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Android: return token.android;
    case engine::RuntimePlatform::IPhonePlayer: return token.iOS;
    case engine::RuntimePlatform::Editor: break;
  }
  return {};
}

}  // namespace

std::string_view AttributionHelper::APP_TOKEN() { return ForPlatform(kAppToken); }
std::string_view AttributionHelper::OPEN_APP_1() { return ForPlatform(kOpenApp1); }
std::string_view AttributionHelper::CLICK_VIDEO() { return ForPlatform(kClickVideo); }
std::string_view AttributionHelper::watch_video() { return ForPlatform(kWatchVideo); }
std::string_view AttributionHelper::watch_video_1() { return ForPlatform(kWatchVideo1); }
std::string_view AttributionHelper::watch_video_10() { return ForPlatform(kWatchVideo10); }
std::string_view AttributionHelper::watch_video_20() { return ForPlatform(kWatchVideo20); }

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
    sdk_.Start(std::move(config));
  }
  attributionEventNameList = CommonDataHandler::Instance().AdjustEventNameList();
}

void AttributionHelper::EventTrace(std::string_view eventToken) { sdk_.TrackEvent(eventToken); }

void AttributionHelper::EventTrace(std::string_view eventToken, bool isCanRepeat) {
  if (!isCanRepeat && !IsCanRepeatAttributionEvent(eventToken)) return;
  AddAttributionEventNameList(eventToken);
  sdk_.TrackEvent(eventToken);
}

bool AttributionHelper::IsCanRepeatAttributionEvent(std::string_view eventToken) const {
  return std::find(attributionEventNameList.begin(), attributionEventNameList.end(), eventToken) ==
         attributionEventNameList.end();
}

void AttributionHelper::AddAttributionEventNameList(std::string_view eventToken) {
  if (!IsCanRepeatAttributionEvent(eventToken)) return;
  attributionEventNameList.emplace_back(eventToken);
  CommonDataHandler::Instance().SetAdjustEventNameList(attributionEventNameList);
}

void AttributionHelper::AttributionChangedDelegate(const sdk::AttributionInfo& attribution) {
  CommonDataHandler::Instance().SetUserAndroidId(attribution.deviceId);
}

// The game opens no deep links and needs no word of delivered events.
void AttributionHelper::DeferredDeeplinkDelegate(const std::string&) {}
void AttributionHelper::EventSuccessDelegate(const sdk::AttributionEventResult&) {}
void AttributionHelper::EventFailureDelegate(const sdk::AttributionEventResult&) {}
