// Reports as the client's queue sends them: a batch sent again after a lost reply is stored
// once, and an identical record is kept once however often it arrives.
#include <gtest/gtest.h>

#include "server/ServerFixture.h"

namespace servertest {
namespace {

// Each test starts with a running server and an empty database. When PostgreSQL cannot start, the
// skip is recorded during SetUp and GoogleTest does not run the test body.
class ReportStorageTest : public StoreTest {
 protected:
  void SetUp() override { StartServer(); }

  // Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value.
  // Without a JSON reply the result is null, so the caller's comparison fails too.
  Json SendImpressions(const Json& records) {
    httplib::Result result = Post("/qb_report/ads_imp/top_on", Json{{"record", records}}.dump());
    EXPECT_TRUE(result && result->status == 200) << (result ? result->body : "no reply");
    return BodyOf(result)["data"];
  }
  int64_t Impressions() { return QueryInteger("SELECT count(*) FROM ad_impressions"); }
};

// Only the unit and the time vary, so two calls with equal arguments give identical records.
Json Impression(const std::string& unit, const std::string& time) {
  return Json{{"uid", "u1"},
              {"app_pkg", "com.example.idletrainer"},
              {"app_id", "trainer-app"},
              {"app_version", "1.0.0"},
              {"platform", "Android"},
              {"country", "US"},
              {"gaid", "g"},
              {"idfa", ""},
              {"idfv", "v"},
              {"android_id", "a"},
              {"language", "en"},
              {"timezone", "-3"},
              {"timestamp_milli", time},
              {"category", "banner"},
              {"ad_local_place", "MainBannner"},
              {"ad_placement_id", "p"},
              {"ad_platform", "15"},
              {"ad_unit", unit},
              {"ad_message", "impression"}};
}

TEST_P(ReportStorageTest, ABatchSentAgainIsStoredOnce) {
  // The braces make a JSON array here, because the elements are objects and not pairs of a name
  // and a value.
  Json batch = {Impression("unit-1", "1700000000001"), Impression("unit-2", "1700000000002")};
  EXPECT_EQ(SendImpressions(batch), Json::parse(R"({"received": 2, "stored": 2})"));
  EXPECT_EQ(SendImpressions(batch), Json::parse(R"({"received": 2, "stored": 0})")) << "the reply was lost; sent again";

  // The queue grew meanwhile: the old records and a new one.
  batch.push_back(Impression("unit-3", "1700000000003"));
  // Three records are sent and two are already known, so one is new.
  EXPECT_EQ(SendImpressions(batch)["stored"], 1);
  EXPECT_EQ(Impressions(), 3);
}

TEST_P(ReportStorageTest, IdenticalRecordsAreKeptOnceAndAnyDifferenceCounts) {
  Json record = Impression("unit-1", "1700000000001");
  // Differs from the first record in one member only: null in place of a text.
  Json nullPlace = record;
  nullPlace["ad_local_place"] = nullptr;
  // Written by hand because Json keeps its members sorted by name and could not send them in
  // another order. The text starts with "uid", then "timezone", and the size test leaves out the
  // comma before the first member.
  std::string reversed = "{";  // the same members in another order on the wire
  for (auto member = record.rbegin(); member != record.rend(); ++member)
    reversed += (reversed.size() > 1 ? "," : "") + Json(member.key()).dump() + ":" + member.value().dump();
  reversed += "}";
  httplib::Result result =
      Post("/qb_report/ads_imp/top_on", "{\"record\": [" + record.dump() + ", " + nullPlace.dump() + "]}");
  ASSERT_TRUE(result);
  EXPECT_EQ(BodyOf(result)["data"]["stored"], 2) << "a null member is a difference";
  // Neither form adds a row: the first is a plain repeat, and the second shows that the order of
  // members does not make a record different.
  result = Post("/qb_report/ads_imp/top_on", "{\"record\": [" + record.dump() + ", " + reversed + "]}");
  ASSERT_TRUE(result);
  EXPECT_EQ(BodyOf(result)["data"], Json::parse(R"({"received": 2, "stored": 0})"));
  EXPECT_EQ(Impressions(), 2);
  // The null must reach the column as SQL NULL, not as an empty or literal text.
  EXPECT_EQ(QueryInteger("SELECT count(*) FROM ad_impressions WHERE ad_local_place IS NULL"), 1);
}

TEST_P(ReportStorageTest, AnActiveUserReportIsKeptOncePerMoment) {
  Json report{{"uid", "u1"},
              {"app_pkg", "p"},
              {"app_id", "a"},
              {"app_version", "1.0.0"},
              {"platform", "Android"},
              {"country", nullptr},
              {"timestamp_milli", "1700000000001"}};
  EXPECT_EQ(BodyOf(Post("/qb_report/activities/user_active", report.dump()))["data"]["stored"], true);
  EXPECT_EQ(BodyOf(Post("/qb_report/activities/user_active", report.dump()))["data"]["stored"], false);
  // Changing the moment alone is enough to make it a new report, so two rows remain from three
  // requests.
  report["timestamp_milli"] = "1700000000002";
  EXPECT_EQ(BodyOf(Post("/qb_report/activities/user_active", report.dump()))["data"]["stored"], true);
  EXPECT_EQ(QueryInteger("SELECT count(*) FROM user_activities"), 2);
}

// Instantiates the suite for both stores; without this line its TEST_P bodies would not run.
IT_STORE_TEST_SUITE(ReportStorageTest);

}  // namespace
}  // namespace servertest
