// The attribution wrapper: how it starts the SDK, the device id it keeps, and the one-time
// events that a later run of the game never sends again.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "analytics/AttributionHelper.h"
#include "analytics/RecordPointUtils.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/sdk/AttributionSdk.h"
#include "state/CommonDataHandler.h"
#include "unit/analytics/AnalyticsFixture.h"

namespace {

using analyticstest::Calls;
using Strings = std::vector<std::string>;

class AttributionHelperTest : public analyticstest::AnalyticsTest {
 protected:
  AttributionHelper& helper() { return AttributionHelper::Instance(); }
  CommonDataHandler& data() { return CommonDataHandler::Instance(); }
  // The tokens tracked so far, in order, over every run on this data folder.
  Strings Tracked() {
    Strings tokens;
    for (const auto& record : Calls(sdk::AttributionSdk::RecordPath(), "trackEvent"))
      tokens.push_back(record["eventToken"]);
    return tokens;
  }
};

TEST_F(AttributionHelperTest, InitStartsTheSdkAsTheGameWantsAndKeepsTheDeviceIdItReports) {
  helper().Init();
  auto starts = Calls(sdk::AttributionSdk::RecordPath(), "start");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0]["appToken"], std::string(AttributionHelper::APP_TOKEN()));
  EXPECT_EQ(starts[0]["environment"], "production");
  EXPECT_EQ(starts[0]["logLevel"], "suppress");
  EXPECT_EQ(starts[0]["sendInBackground"], true);
  EXPECT_EQ(starts[0]["eventBuffering"], true);
  EXPECT_EQ(starts[0]["launchDeferredDeeplink"], true);

  // Init itself stores nothing. The id arrives with the service's answer, so it is still empty
  // here and filled after the clock has run.
  EXPECT_EQ(data().UserAndroidId(), "");
  Run(1);  // the service answers with the attribution later
  EXPECT_EQ(data().UserAndroidId(), helper().Sdk().DeviceId());

  std::string advertisingId;
  // The answer comes through a callback that writes to the local variable, so the step must happen
  // while that variable is still alive.
  helper().Sdk().RequestAdvertisingId([&](const std::string& id) { advertisingId = id; });
  Step();
  EXPECT_FALSE(advertisingId.empty()) << "the start-up asks the owned SDK";
}

TEST_F(AttributionHelperTest, TokensAreTheBuildsForThePlatformAndNoneInTheEditor) {
  const std::regex event("[a-z0-9]{6}");
  // A function rather than a stored list, because the tokens depend on the platform set at the
  // moment of the call and are read again after each switch.
  auto tokens = [] {
    return Strings{std::string(AttributionHelper::OPEN_APP_1()),     std::string(AttributionHelper::CLICK_VIDEO()),
                   std::string(AttributionHelper::watch_video()),    std::string(AttributionHelper::watch_video_1()),
                   std::string(AttributionHelper::watch_video_10()), std::string(AttributionHelper::watch_video_20())};
  };
  Strings android = tokens();
  engine().App().platform = engine::RuntimePlatform::IPhonePlayer;
  Strings iOS = tokens();
  for (const Strings* platform : {&android, &iOS})
    for (const std::string& token : *platform) EXPECT_TRUE(std::regex_match(token, event)) << token;
  EXPECT_NE(android, iOS);
  EXPECT_TRUE(std::regex_match(std::string(AttributionHelper::APP_TOKEN()), std::regex("[a-z0-9]{12}")));

  engine().App().platform = engine::RuntimePlatform::Editor;
  for (const std::string& token : tokens()) EXPECT_EQ(token, "");
  // The capture must exist before Init, or an error logged during the start would be missed.
  engine::LogCapture log;
  helper().Init();
  EXPECT_FALSE(helper().Sdk().IsStarted());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "the editor's missing token is no error";
}

// The second argument of EventTrace says whether the event may repeat. Two repeatable sends and
// one of the two single sends give three records. Only the single one is put in the stored list,
// since only it has to be recognised later.
TEST_F(AttributionHelperTest, OneTimeEventsAreSentOncePerInstallationAcrossRestarts) {
  const std::string once(AttributionHelper::watch_video_10());
  const std::string every(AttributionHelper::watch_video());
  helper().Init();
  helper().EventTrace(every);
  helper().EventTrace(every);
  helper().EventTrace(once, false);
  helper().EventTrace(once, false);
  EXPECT_EQ(Tracked(), (Strings{every, every, once}));
  EXPECT_EQ(data().AdjustEventNameList(), Strings{once});

  RestartGame();
  helper().Init();
  // Init in the new process reads the list back from the saved preferences; this is what makes the
  // rule hold for the installation and not just for one run.
  EXPECT_EQ(helper().attributionEventNameList, Strings{once});
  helper().EventTrace(once, false);
  // Still the three records of the first run, because the file was kept.
  EXPECT_EQ(Tracked().size(), 3u) << "the stored token holds it back";
  helper().EventTrace(once, true);
  EXPECT_EQ(Tracked().size(), 4u) << "a repeatable event goes out anyway";
  EXPECT_EQ(data().AdjustEventNameList(), Strings{once}) << "and is remembered once";
}

TEST_F(AttributionHelperTest, OnlyTheFirstStartSendsTheFirstStartEvent) {
  const std::string openApp(AttributionHelper::OPEN_APP_1());
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE(start);
    // The restart comes before the second and third rounds only, so the first one runs on fresh
    // data.
    if (start > 1) RestartGame();
    helper().Init();
    // The count is raised before the event is tracked, so the first start sees 1. It is saved with
    // the preferences and reads 2 and 3 after the restarts, when no further event may go out.
    data().SetOpenAppCount(data().OpenAppCount() + 1);
    RecordPointUtils::TrackOpenAppPoint();
    EXPECT_EQ(Tracked(), Strings{openApp});
  }
}

}  // namespace
