// Report retention on each store: reports received before the cutoff go, in batches, newer
// ones stay and are still known as stored; a setting of 0 keeps everything.
#include <gtest/gtest.h>

#include "OpsRange.h"
#include "ReportRetention.h"
#include "TokenUtils.h"
#include "server/ServerFixture.h"

namespace servertest {
namespace {

constexpr int64_t kDay = 24 * 3600 * 1000;

class ReportRetentionTest : public ::testing::TestWithParam<StoreKind> {};

// The hash covers the whole JSON, which holds only the unit, so the same unit gives the same hash
// and counts as the same report when stored again.
ImpressionReport Impression(const std::string& unit) {
  ImpressionReport report;
  report.record_json = Json{{"ad_unit", unit}}.dump();
  report.record_hash = TokenUtils::Sha256Hex(report.record_json);
  report.ad_unit = unit;
  return report;
}

// Here the hash comes from the moment alone; any text will do, as the test uses "old" and
// "recent".
ActiveReport Activity(const std::string& moment) {
  ActiveReport report;
  report.report_hash = TokenUtils::Sha256Hex(moment);
  report.timestamp_milli = moment;
  return report;
}

TEST_P(ReportRetentionTest, ReportsReceivedBeforeTheCutoffGoAndNewerOnesStay) {
  TempDir dir;
  std::string database = NewDatabase(GetParam(), dir);
  if (database.empty()) return;  // skipped
  std::unique_ptr<TrainerStore> store = OpenTrainerStore(database);
  const int64_t now = kTestStartTime;
  // Old enough that on PostgreSQL their whole month lies before the cutoff (90 days).
  const int64_t old = now - 120 * kDay;
  std::vector<ImpressionReport> oldBatch;
  for (int i = 0; i < 1200; ++i) oldBatch.push_back(Impression("old-" + std::to_string(i)));  // several batches
  store->StoreImpressions(oldBatch, old);
  store->StoreActivity(Activity("old"), old);
  std::vector<ImpressionReport> recent{Impression("recent-1"), Impression("recent-2")};
  store->StoreImpressions(recent, now - 10 * kDay);
  store->StoreActivity(Activity("recent"), now - 10 * kDay);

  // The retention object reads this through a lambda that captures it by reference, so assigning
  // 90 below changes the setting of the same object.
  int64_t days = 0;
  std::vector<std::string> log;
  ReportRetention retention(
      *store, [&] { return now; }, [&] { return days; }, [&](const std::string& line) { log.push_back(line); });
  EXPECT_EQ(retention.RunOnce(), 0) << "0 days keeps everything";
  EXPECT_EQ(QueryInteger(database, "SELECT count(*) FROM ad_impressions"), 1202);

  days = 90;
  // Only a positive result is asked for; what really went is checked by the two queries that
  // follow.
  EXPECT_GT(retention.RunOnce(), 0);
  EXPECT_EQ(QueryInteger(database, "SELECT count(*) FROM ad_impressions"), 2);
  EXPECT_EQ(QueryText(database, "SELECT timestamp_milli FROM user_activities"), "recent");
  // The same two units arrive with a later receipt time, and still nothing is stored: the time of
  // receipt plays no part in recognising a duplicate.
  EXPECT_EQ(store->StoreImpressions(recent, now).stored, 0) << "what stays is still known as stored";
  EXPECT_EQ(store->StoreActivity(Activity("recent"), now).stored, 0);
  EXPECT_EQ(retention.RunOnce(), 0) << "nothing older is left";
}

TEST_P(ReportRetentionTest, TheDaysOverAreKeptForTheOperationsPageWithTheirLogins) {
  TempDir dir;
  std::string database = NewDatabase(GetParam(), dir);
  if (database.empty()) return;  // skipped
  std::unique_ptr<TrainerStore> store = OpenTrainerStore(database);
  // Whole UTC days since 1970: 1,700,000,000,000 / 86,400,000 gives 19675, with about 22 hours of
  // that day gone.
  const int64_t now = kTestStartTime, today = now / kDay;
  LoginProfile profile;
  profile.device_id = "d1";
  profile.country = "DE";
  // One login falls on day 19674 and one on day 19675. Only the first belongs to a finished day,
  // so the count expected for DE below is 1, not 2.
  store->Login(profile, "u_money", "token-1", now - kDay, now + kDay);
  store->Login(profile, "u_money", "token-2", now, now + kDay);

  // With a setting of 0 days no report would be deleted, yet the finished days must still be kept.
  ReportRetention retention(
      *store, [&] { return now; }, [] { return int64_t{0}; }, [](const std::string&) {});
  retention.KeepFinishedDays();
  // A row is expected for each day of the range, although only one finished day has a login.
  EXPECT_EQ(QueryInteger(database, "SELECT count(*) FROM ops_days"), OpsRange::kMaxDays) << "all the page can show";
  EXPECT_EQ(QueryInteger(database, "SELECT max(day) FROM ops_days"), today - 1) << "not today, which goes on";
  EXPECT_EQ(QueryInteger(database, "SELECT value FROM ops_daily WHERE series = " +
                                       std::to_string(static_cast<int>(OpsSeries::kLogins)) +
                                       " AND key = 'DE' AND day = " + std::to_string(today - 1)),
            1);
}

// Runs each test once per store, with the store's name at the end of the test's name.
INSTANTIATE_TEST_SUITE_P(Stores, ReportRetentionTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         StoreKindName);

}  // namespace
}  // namespace servertest
