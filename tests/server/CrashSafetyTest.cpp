// The program killed (SIGKILL) at random moments under a load of reports, a hundred times on one
// database: the file stays sound, every acknowledged report is there, and a report sent again
// because its reply was lost is there once.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "server/ServerFixture.h"

namespace servertest {
namespace {

// One request of the load: a batch of impressions or an active-user report, each carrying ids
// unique in the whole test (an impression's "ad_unit", a report's "timestamp_milli").
struct Report {
  std::string path;
  std::string body;
  std::vector<std::string> ids;
};

class ReportSource {
 public:
  Report Next() {
    std::lock_guard lock(mutex_);
    if (!resend_.empty()) {  // the client's queue sends what got no reply first
      Report report = resend_.back();
      resend_.pop_back();
      return report;
    }
    int n = counter_++;
    Report report;
    if (n % 3 == 2) {
      std::string id = std::to_string(1'700'000'000'000 + n);
      report = {"/qb_report/activities/user_active",
                Json{{"uid", "u"},
                     {"app_pkg", "p"},
                     {"app_id", "a"},
                     {"app_version", "1"},
                     {"platform", "Android"},
                     {"country", "US"},
                     {"timestamp_milli", id}}
                    .dump(),
                {id}};
    } else {
      Json records = Json::array();
      report.path = "/qb_report/ads_imp/top_on";
      for (int i = 0; i <= n % 3; ++i) {
        std::string id = "unit-" + std::to_string(n) + "-" + std::to_string(i);
        records.push_back({{"uid", "u"}, {"category", "banner"}, {"ad_unit", id}, {"ad_message", "impression"}});
        report.ids.push_back(id);
      }
      report.body = Json{{"record", records}}.dump();
    }
    return report;
  }

  void Answered(const Report& report) {
    std::lock_guard lock(mutex_);
    acknowledged_.insert(report.ids.begin(), report.ids.end());
  }
  void Unanswered(const Report& report) {
    std::lock_guard lock(mutex_);
    resend_.push_back(report);
  }

  const std::set<std::string>& Acknowledged() const { return acknowledged_; }
  size_t Waiting() const { return resend_.size(); }

 private:
  std::mutex mutex_;
  int counter_ = 0;
  std::vector<Report> resend_;
  std::set<std::string> acknowledged_;
};

void Load(int port, ReportSource& source, const std::atomic<bool>& killed) {
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  client.set_connection_timeout(1);
  client.set_read_timeout(3);
  while (!killed) {
    Report report = source.Next();
    httplib::Result result = client.Post(report.path.c_str(), report.body, "application/json");
    if (result && result->status == 200)
      source.Answered(report);
    else
      source.Unanswered(report);
  }
}

TEST(CrashSafetyTest, AHundredKillsUnderLoadLoseNoAcknowledgedReport) {
  TempDir dir;
  std::filesystem::path database = dir.path() / "trainer.db";
  std::filesystem::path settings = dir.path() / "settings.json";
  std::filesystem::path log = dir.path() / "server.log";
  WriteFile(settings, TestSettings().dump());
  const std::vector<std::string> arguments{
      "--listen", "127.0.0.1:0", "--db", database.string(), "--config", settings.string(), "--quiet", "--threads", "8"};
  unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  ReportSource source;

  for (int round = 0; round < 100; ++round) {
    ServerProcess server;
    server.Start(arguments, log);
    if (round % 10 == 9) {  // now and then while it opens the store, before it listens
      std::this_thread::sleep_for(std::chrono::milliseconds(random() % 30));
    } else {
      int port = server.WaitForPort();
      ASSERT_NE(port, 0) << "round " << round << ": " << ReadFile(log);
      std::atomic<bool> killed{false};
      std::vector<std::thread> clients;
      for (int i = 0; i < 3; ++i) clients.emplace_back([&] { Load(port, source, killed); });
      std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 150));
      server.Signal(SIGKILL);
      killed = true;
      for (std::thread& client : clients) client.join();
    }
    server.Signal(SIGKILL);
    ASSERT_NE(server.Wait(), -1);
  }

  // The first reader after the last kill recovers the log, as the next start would.
  EXPECT_EQ(QueryText(database, "PRAGMA integrity_check"), "ok");
  std::vector<std::string> units = QueryColumn(database, "SELECT ad_unit FROM ad_impressions");
  std::vector<std::string> moments = QueryColumn(database, "SELECT timestamp_milli FROM user_activities");
  std::multiset<std::string> stored(units.begin(), units.end());
  stored.insert(moments.begin(), moments.end());
  size_t missing = 0;
  for (const std::string& id : source.Acknowledged()) missing += stored.count(id) == 0;
  EXPECT_EQ(missing, 0u) << "of " << source.Acknowledged().size() << " acknowledged reports";
  EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()).size(), stored.size()) << "a report stored twice";
  EXPECT_GT(source.Acknowledged().size(), 500u) << "the load was real";
}

}  // namespace
}  // namespace servertest
