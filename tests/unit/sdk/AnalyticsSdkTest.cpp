// The analytics stand-in writes down each call it receives, at once, as one JSON line.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "support/EngineFixture.h"

namespace {

using sdk::AnalyticsSdk;

// Reads the whole record file anew on each call. A file that does not exist gives an empty list,
// while a line that is not valid JSON throws and so fails the test.
std::vector<nlohmann::json> Records() {
  std::vector<nlohmann::json> records;
  std::ifstream in(AnalyticsSdk::RecordPath());
  for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
  return records;
}

class AnalyticsSdkTest : public testsupport::EngineTest {};

TEST_F(AnalyticsSdkTest, StartAndEventsAreReadableAsSoonAsTheyAreSent) {
  AnalyticsSdk analytics;
  ASSERT_TRUE(analytics.Start({.appKey = "5fd4cae6d5705b7b596fd041", .channel = "GooglePlay"}));
  analytics.SendEvent("Watch_Video_Total", "action", "tryplay");
  // Moves the device clock between two events. The first must carry the old time and the second
  // one 90,000 ms later, which shows that the clock is read at each call.
  harness.engine->DeviceTime().Shift(std::chrono::seconds(90));
  analytics.SendEvent("Login_Failure_Reason", "reason", "timeout==\xff");  // bad UTF-8 from a server text
  analytics.SendEvent("Shop_Free_Diamond", "opened");

  auto records = Records();  // the SDK is still alive: every line was flushed when written
  // An ASSERT, because the lines below index into the list and must not run on a shorter one.
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0]["call"], "start");
  EXPECT_EQ(records[0]["appKey"], "5fd4cae6d5705b7b596fd041");
  EXPECT_EQ(records[0]["channel"], "GooglePlay");
  EXPECT_EQ(records[1]["call"], "event");
  EXPECT_EQ(records[1]["eventId"], "Watch_Video_Total");
  EXPECT_EQ(records[1]["attributes"], nlohmann::json({{"action", "tryplay"}}));
  EXPECT_EQ(records[1]["time"], testsupport::kTestEpochSeconds * 1000);
  // The lone byte ff is not valid UTF-8 and comes back as U+FFFD, the three bytes ef bf bd. The
  // JSON library throws on such text by default, so the replacement is what keeps the event.
  EXPECT_EQ(records[2]["attributes"]["reason"], "timeout==\xef\xbf\xbd");
  EXPECT_EQ(records[2]["time"], (testsupport::kTestEpochSeconds + 90) * 1000);
  EXPECT_EQ(records[3]["label"], "opened");
  // The form with two arguments writes a label and no attributes.
  EXPECT_FALSE(records[3].contains("attributes"));
}

TEST_F(AnalyticsSdkTest, NothingIsRecordedBeforeAStartOrWithoutAKeyOrAnEventId) {
  engine::LogCapture log;
  AnalyticsSdk analytics;
  analytics.SendEvent("Offline_Reward", "action", "show");
  EXPECT_FALSE(analytics.Start({.appKey = "", .channel = "GooglePlay"}));
  analytics.SendEvent("Offline_Reward", "action", "show");
  ASSERT_TRUE(analytics.Start({.appKey = "key", .channel = "GooglePlay"}));
  // A second start is refused and changes nothing: the first key stays in Config() and in the only
  // record.
  EXPECT_FALSE(analytics.Start({.appKey = "other", .channel = "GooglePlay"}));
  analytics.SendEvent("", "action", "show");

  auto records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["appKey"], "key");
  EXPECT_EQ(analytics.Config().appKey, "key");
  // Three events are dropped: before any start, after the refused one, and with an empty id. Two
  // starts are refused: without a key, and a second time.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(AnalyticsSdkTest, AnUnwritableDataFolderIsReportedOnceAndTheGameGoesOn) {
  // The data folder's place is taken by a file, so the record file cannot be made.
  std::filesystem::remove_all(harness.dataDir.path());
  // The temporary stream is closed at the end of this statement, so the file is in place before
  // the SDK tries to write.
  std::ofstream(harness.dataDir.path()) << "not a folder";
  engine::LogCapture log;
  AnalyticsSdk analytics;
  analytics.Start({.appKey = "key", .channel = "GooglePlay"});
  for (int i = 0; i < 3; ++i) analytics.SendEvent("Auto_Click", "action", "show");
  // The start and three events all fail to be written, yet only one error is logged.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("analytics.jsonl"));
  std::filesystem::remove(harness.dataDir.path());
}

}  // namespace
