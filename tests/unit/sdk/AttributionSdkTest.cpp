// The attribution stand-in: what it writes down, the ids it keeps across runs, and the
// callbacks it answers later on the main thread.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/sdk/AttributionSdk.h"
#include "support/EngineFixture.h"

namespace {

using sdk::AttributionConfig;
using sdk::AttributionEventResult;
using sdk::AttributionSdk;

// The path is a parameter, and a file not yet created reads as an empty list. The event test needs
// that to show that nothing is written before the start.
std::vector<nlohmann::json> ReadRecords(const std::filesystem::path& file) {
  std::vector<nlohmann::json> records;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
  return records;
}

// regex_match compares the whole string, so a longer id that merely contains 32 hex digits does
// not pass.
bool IsDeviceId(const std::string& id) { return std::regex_match(id, std::regex("[0-9a-f]{32}")); }

class AttributionSdkTest : public testsupport::EngineTest {
 protected:
  // The game's settings: production, quiet, background sending, buffering, deep links opened.
  AttributionConfig GameConfig() {
    AttributionConfig config;
    config.appToken = "a1b2c3d4e5f6";
    config.environment = sdk::AttributionEnvironment::Production;
    config.logLevel = sdk::AttributionLogLevel::Suppress;
    config.sendInBackground = true;
    config.eventBuffering = true;
    // The callbacks write into members of the fixture. Those outlive the SDK objects, which are
    // locals of the test bodies.
    config.onAttributionChanged = [this](const sdk::AttributionInfo& info) { attributions.push_back(info.deviceId); };
    config.onEventSuccess = [this](const AttributionEventResult& r) { successes.push_back(r.eventToken); };
    config.onEventFailure = [this](const AttributionEventResult& r) { failures.push_back(r.eventToken); };
    return config;
  }
  std::vector<nlohmann::json> Records() { return ReadRecords(AttributionSdk::RecordPath()); }

  std::vector<std::string> attributions, successes, failures;
};

TEST_F(AttributionSdkTest, StartIsRecordedAndTheAttributionArrivesLaterWithTheDeviceId) {
  AttributionSdk attribution;
  ASSERT_TRUE(attribution.Start(GameConfig()));
  EXPECT_TRUE(attributions.empty());  // never inside the call
  Step();
  EXPECT_TRUE(attributions.empty());  // the simulated service takes half a second
  // With the Step before it, this takes the time just past the half second the answer needs.
  Run(0.5);
  ASSERT_EQ(attributions.size(), 1u);
  EXPECT_TRUE(IsDeviceId(attributions[0])) << attributions[0];
  EXPECT_EQ(attributions[0], attribution.DeviceId());

  auto records = Records();
  // Only the start is on record; the attribution that came back adds no line.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["call"], "start");
  EXPECT_EQ(records[0]["appToken"], "a1b2c3d4e5f6");
  EXPECT_EQ(records[0]["environment"], "production");
  EXPECT_EQ(records[0]["logLevel"], "suppress");
  EXPECT_EQ(records[0]["eventBuffering"], true);
  EXPECT_EQ(records[0]["deviceId"], attribution.DeviceId());
  EXPECT_EQ(records[0]["time"], testsupport::kTestEpochSeconds * 1000);  // the device clock
}

TEST_F(AttributionSdkTest, MalformedTokensAndSecondStartsAreRefused) {
  engine::LogCapture log;
  // One fault each: empty, eleven characters, upper case, thirteen characters, and twelve with a
  // hyphen among them.
  for (const char* token : {"", "a1b2c3d4e5f", "A1B2C3D4E5F6", "a1b2c3d4e5f6g", "a1b2c3-4e5f6"}) {
    AttributionSdk attribution;
    AttributionConfig config = GameConfig();
    // The game's config suppresses the SDK's log, so the level is raised here for the five
    // refusals to be counted.
    config.logLevel = sdk::AttributionLogLevel::Error;
    config.appToken = token;
    EXPECT_FALSE(attribution.Start(config)) << token;
    EXPECT_FALSE(attribution.IsStarted());
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 5);

  AttributionSdk attribution;
  ASSERT_TRUE(attribution.Start(GameConfig()));
  EXPECT_FALSE(attribution.Start(GameConfig()));
  Run(1);
  EXPECT_EQ(attributions.size(), 1u);
  // All six SDK objects write to the same file, so a single record also shows that neither the
  // malformed starts nor the second one left a line.
  EXPECT_EQ(Records().size(), 1u);
}

TEST_F(AttributionSdkTest, EventsAreRecordedInOrderAndEachIsAnsweredOnALaterFrame) {
  AttributionSdk attribution;
  attribution.TrackEvent("first1");  // before the start: held, then sent first by the start
  EXPECT_TRUE(Records().empty());
  attribution.Start(GameConfig());
  // "VID010" fails for its upper case and "vid01" for having five characters instead of six.
  // "vid010" is sent twice on purpose: repeats are not merged, and each is recorded and answered.
  for (const char* token : {"open01", "vid010", "VID010", "vid01", "vid010"}) attribution.TrackEvent(token);
  EXPECT_TRUE(successes.empty());
  Run(0.2);

  EXPECT_EQ(successes, (std::vector<std::string>{"first1", "open01", "vid010", "vid010"}));
  EXPECT_EQ(failures, (std::vector<std::string>{"VID010", "vid01"}));
  std::vector<std::string> tracked;
  for (const auto& record : Records())
    if (record["call"] == "trackEvent") tracked.push_back(record["eventToken"]);
  // The refused tokens get their failure callback but no record.
  EXPECT_EQ(tracked, (std::vector<std::string>{"first1", "open01", "vid010", "vid010"}));
}

TEST_F(AttributionSdkTest, TheIdsAreKeptAcrossRunsAndDifferBetweenInstallations) {
  std::string deviceId, advertisingId;
  {
    AttributionSdk first;
    // The ids are available without a Start.
    deviceId = first.DeviceId();
    first.RequestAdvertisingId([&](const std::string& id) { advertisingId = id; });
    EXPECT_TRUE(advertisingId.empty());
    Step();
  }
  EXPECT_TRUE(IsDeviceId(deviceId));
  // The shape of a random UUID, version 4: the third group begins with 4, the fourth with 8, 9, a
  // or b.
  EXPECT_TRUE(std::regex_match(advertisingId,
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << advertisingId;

  // The first SDK was destroyed with its scope, so the same id can only come from what it stored.
  AttributionSdk nextRun;
  EXPECT_EQ(nextRun.DeviceId(), deviceId);
  std::string again;
  nextRun.RequestAdvertisingId([&](const std::string& id) { again = id; });
  Step();
  EXPECT_EQ(again, advertisingId);

  // A second harness stands for another device with storage of its own, so the SDK created after
  // it has to make a new id.
  testsupport::EngineHarness otherDevice;
  EXPECT_NE(AttributionSdk().DeviceId(), deviceId);
}

TEST_F(AttributionSdkTest, ADamagedIdentityFileGivesNewIdsThatAreKeptFromThenOn) {
  // JSON cut off in the middle, as an interrupted write would leave it. The stream closes with the
  // statement, before the SDK reads the file.
  std::ofstream(engine::Application::persistentDataPath() / "attribution_identity.json") << "{\"deviceId\": 12";
  engine::LogCapture log;
  std::string fresh = AttributionSdk().DeviceId();
  EXPECT_TRUE(IsDeviceId(fresh));
  EXPECT_TRUE(log.Contains("damaged", engine::LogLevel::Warning));
  // The temporary SDK above is already gone, so this one can only agree by reading the repaired
  // file.
  EXPECT_EQ(AttributionSdk().DeviceId(), fresh);
}

TEST_F(AttributionSdkTest, NoCallbackArrivesAfterTheSdkIsGoneAndAThrowingOneIsLogged) {
  {
    AttributionSdk gone;
    // Three answers are left pending when the scope ends: the attribution, the event's and the
    // advertising id.
    gone.Start(GameConfig());
    gone.TrackEvent("open01");
    gone.RequestAdvertisingId([&](const std::string&) { ADD_FAILURE() << "delivered after destruction"; });
  }
  Run(1);
  EXPECT_TRUE(attributions.empty());
  EXPECT_TRUE(successes.empty());

  AttributionSdk attribution;
  AttributionConfig config = GameConfig();
  // The exception must stay inside the SDK's delivery: if it left the frame, Run() would throw and
  // the test would fail before reaching the log check.
  config.onAttributionChanged = [](const sdk::AttributionInfo&) { throw std::runtime_error("store failed"); };
  attribution.Start(config);
  engine::LogCapture log;
  Run(1);
  EXPECT_TRUE(log.Contains("store failed"));
}

}  // namespace
