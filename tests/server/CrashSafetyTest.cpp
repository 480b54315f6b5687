// The program killed (SIGKILL) at random moments under a load of reports, a hundred times on one
// SQLite database and thirty on a PostgreSQL one: the file stays sound, every acknowledged report
// is there, and a report sent again because its reply was lost is there once.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <random>
#include <set>
#include <thread>

#include "server/ReportLoad.h"
#include "server/ServerFixture.h"

namespace servertest {
namespace {

// Starts the program `rounds` times on `database` and kills it under a load of reports from three
// clients; every tenth time while it opens the store, before it listens.
void KillRepeatedlyUnderLoad(const std::string& database, int rounds, ReportSource& source) {
  TempDir dir;
  std::filesystem::path settings = dir.path() / "settings.json";
  std::filesystem::path log = dir.path() / "server.log";
  WriteFile(settings, TestSettings().dump());
  const std::vector<std::string> arguments{"--listen",        "127.0.0.1:0", "--db",      database, "--config",
                                           settings.string(), "--quiet",     "--threads", "8"};
  unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));

  for (int round = 0; round < rounds; ++round) {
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
}

void ExpectEveryAcknowledgedReportOnce(const std::string& database, const ReportSource& source, size_t least) {
  std::multiset<std::string> stored = StoredReportIds(database);
  EXPECT_EQ(MissingAcknowledged(source, stored), 0u)
      << "of " << source.Acknowledged().size() << " acknowledged reports";
  EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()).size(), stored.size()) << "a report stored twice";
  EXPECT_GT(source.Acknowledged().size(), least) << "the load was real";
}

TEST(CrashSafetyTest, AHundredKillsUnderLoadLoseNoAcknowledgedReport) {
  TempDir dir;
  std::filesystem::path database = dir.path() / "trainer.db";
  ReportSource source;
  KillRepeatedlyUnderLoad(database.string(), 100, source);
  if (HasFatalFailure()) return;
  // The first reader after the last kill recovers the log, as the next start would.
  EXPECT_EQ(QueryText(database, "PRAGMA integrity_check"), "ok");
  ExpectEveryAcknowledgedReportOnce(database.string(), source, 500);
}

TEST(CrashSafetyTest, ThirtyKillsUnderLoadOnPostgreSQLLoseNoAcknowledgedReport) {
  TempDir dir;
  std::string database = NewDatabase(StoreKind::Postgres, dir);
  if (database.empty()) return;  // skipped
  ReportSource source;
  KillRepeatedlyUnderLoad(database, 33, source);  // 30 under load, 3 while it opens the store
  if (HasFatalFailure()) return;
  ExpectEveryAcknowledgedReportOnce(database, source, 100);
}

}  // namespace
}  // namespace servertest
