// A fresh game for the ad controllers: the simulated network in instant mode (tests switch it),
// the attribution and analytics stand-ins started so that what they receive lands in their
// record files, and the report dispatcher holding a login snapshot so that impressions queue.
// Requests go into a fake transport and stay unanswered.
#pragma once

#include <string>
#include <vector>

#include "analytics/AttributionHelper.h"
#include "analytics/EventStatsHelper.h"
#include "analytics/KibanaEventDispatcher.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "state/CommonDataHandler.h"
#include "unit/analytics/AnalyticsFixture.h"
#include "unit/net/FakeTransport.h"

namespace adstest {

class AdsTest : public FakeNetworkTest {
 protected:
  AdsTest() {
    sdk::AdMediation::Shutdown();
    sdk::AdMediation::SetSettings(
        {.fillRate = 1, .loadLatencySeconds = 1, .videoSeconds = 3, .bannerRefreshSeconds = 0, .seed = 1});
    sdk::AdMediation::SetModeOverride(sdk::AdNetworkMode::Instant);
    AttributionHelper::Instance().Init();
    EventStatsHelper::Init();
    KibanaEventDispatcher::Instance().InitBaseModel();
  }
  ~AdsTest() override { sdk::AdMediation::SetModeOverride(std::nullopt); }

  static void SetMode(sdk::AdNetworkMode mode) { sdk::AdMediation::SetModeOverride(mode); }

  // The attribution tokens tracked so far, in order.
  static std::vector<std::string> Tracked() {
    std::vector<std::string> tokens;
    for (const auto& record : analyticstest::Calls(sdk::AttributionSdk::RecordPath(), "trackEvent"))
      tokens.push_back(record.at("eventToken"));
    return tokens;
  }
  // The analytics events sent so far, as "eventId key=value".
  static std::vector<std::string> Sent() {
    std::vector<std::string> events;
    for (const auto& record : analyticstest::Calls(sdk::AnalyticsSdk::RecordPath(), "event"))
      for (const auto& [key, value] : record.at("attributes").items())
        events.push_back(record.at("eventId").get<std::string>() + " " + key + "=" + value.get<std::string>());
    return events;
  }
  // The impressions waiting for the server, as "category place".
  static std::vector<std::string> Impressions() {
    std::vector<std::string> found;
    for (const auto& record : CommonDataHandler::Instance().MonetezationAdsKibanaEvent())
      found.push_back(record.category + " " + record.ad_local_place.value_or("(none)"));
    return found;
  }
};

}  // namespace adstest
