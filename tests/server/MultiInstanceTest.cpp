// Several servers on one PostgreSQL database, as behind a load balancer: what one stores the
// other sees, a device logging in on both at once is one user, and both ride out a restart of
// the database server.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <set>
#include <thread>

#include "server/PgTestServer.h"
#include "server/ReportLoad.h"
#include "server/ServerFixture.h"

namespace servertest {
namespace {

// Runs two servers against one database: the base fixture's server on Port() and a second one in
// other_. The store kind is set before StartServer(), so the first server already starts on
// PostgreSQL and the second joins it there.
class MultiInstanceTest : public ServerTest {
 protected:
  void SetUp() override {
    storeKind_ = StoreKind::Postgres;
    StartServer();
    // A skip raised inside StartServer() only returns from that function, so SetUp() has to check
    // for it before starting a second server.
    if (IsSkipped()) return;
    other_ = StartAnotherServer();
  }
  void TearDown() override {
    // The second server goes first, while what the base fixture tears down is still there. After a
    // skip other_ is null and the reset does nothing.
    other_.reset();
    ServerTest::TearDown();
  }

  // Waits (bounded) for /healthz to answer 200 on the port.
  bool Healthy(int port, double seconds) {
    // The deadline is only looked at between requests, so a slow last request can run past it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      httplib::Result result = GetFrom(port, "/healthz");
      if (result && result->status == 200) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  std::unique_ptr<TrainerServer> other_;
};

TEST_F(MultiInstanceTest, ATokenIssuedByOneServerOpensTheAccountLinkOnTheOther) {
  LoginOutcome login = LoginAt(Port(), LoginBody("device-1"));
  ASSERT_EQ(login.status, 200);
  std::string uid = login.data["user"]["uid"];
  Json body{{"uid", uid}, {"credential", "facebook"}, {"access_token", "external"}};
  httplib::Result linked =
      PostTo(other_->Port(), "/qb_auth/auth_co", body.dump(), {{"Authorization", "Bearer " + login.token}});
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->status, 200) << linked->body;
  // The device logs in again through the second server, so the credential must come from the
  // stored account.
  EXPECT_EQ(LoginAt(other_->Port(), LoginBody("device-1")).data["user"]["credential"], "facebook");
}

TEST_F(MultiInstanceTest, ADeviceLoggingInOnBothAtOnceIsOneUser) {
  constexpr int kDevices = 30;
  std::vector<std::string> uids[2];
  // Each side arrives once per device, 30 times in all. A side that left its loop early would
  // leave the other waiting for good, so a failed login is recorded as "failed" and the loop goes
  // on.
  std::barrier start(2);
  auto logInAll = [&](int side, int port) {
    for (int device = 0; device < kDevices; ++device) {
      start.arrive_and_wait();  // both servers get the same new device at the same moment
      LoginOutcome login = LoginAt(port, LoginBody("new-device-" + std::to_string(device)));
      uids[side].push_back(login.status == 200 ? login.data["user"]["uid"].get<std::string>() : "failed");
    }
  };
  // Each thread appends only to its own list, which needs no lock; the lists are compared after
  // both joins.
  std::thread first(logInAll, 0, Port());
  std::thread second(logInAll, 1, other_->Port());
  first.join();
  second.join();
  EXPECT_EQ(uids[0], uids[1]);
  EXPECT_EQ(std::set<std::string>(uids[0].begin(), uids[0].end()).size(), size_t{kDevices});
  EXPECT_EQ(QueryInteger("SELECT count(*) FROM users"), kDevices);
  EXPECT_EQ(QueryInteger("SELECT count(*) FROM sessions"), 2 * kDevices) << "each login keeps its session";
}

TEST_F(MultiInstanceTest, BothServersRideOutARestartOfTheDatabaseServer) {
  ReportSource source;
  std::atomic<bool> stop{false};
  std::vector<std::thread> clients;
  for (int port : {Port(), other_->Port(), Port(), other_->Port()})
    clients.emplace_back([&source, &stop, port] { Load(port, source, stop); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  // The load threads are still sending at this point, so the stop hits the servers in the middle
  // of their work.
  PgTestServer::Get()->Kill();
  for (int port : {Port(), other_->Port()}) {
    httplib::Result health = GetFrom(port, "/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 503);
    EXPECT_EQ(BodyOf(health)["code"], "storage_unavailable");
    EXPECT_EQ(LoginAt(port, LoginBody("device-1")).status, 503);
  }
  PgTestServer::Get()->Restart();

  // No restart of ours: each server finds the database again by itself.
  EXPECT_TRUE(Healthy(Port(), 20));
  EXPECT_TRUE(Healthy(other_->Port(), 20));
  // Counted once both servers answer healthy again, so a later rise comes from reports
  // acknowledged after the restart.
  size_t before = source.Acknowledged().size();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  stop = true;
  for (std::thread& client : clients) client.join();
  EXPECT_GT(source.Acknowledged().size(), before) << "reports are stored again after the restart";
  EXPECT_EQ(LoginAt(other_->Port(), LoginBody("device-1")).status, 200);

  // Read after the clients are joined, so no report is still on its way. The multiset keeps
  // repeated ids: a, a, b has size 3 but only 2 as a set, which shows the duplicate.
  std::multiset<std::string> stored = StoredReportIds(Database());
  EXPECT_EQ(MissingAcknowledged(source, stored), 0u) << "of " << source.Acknowledged().size();
  EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()).size(), stored.size()) << "a report stored twice";
}

}  // namespace
}  // namespace servertest
