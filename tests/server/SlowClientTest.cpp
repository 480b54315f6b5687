// Clients that are slow, silent or stalled hold one worker each, for a bounded time; the rest of
// the pool goes on serving.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "server/ServerFixture.h"

namespace servertest {
namespace {

class SlowClientTest : public ServerTest {};

TEST_F(SlowClientTest, DrippingClientsLeaveTheRestOfThePoolServing) {
  constexpr size_t kWorkers = 4;
  StartServer(TestSettings(), kWorkers);
  std::vector<std::unique_ptr<RawConnection>> drippers;
  for (size_t i = 0; i + 1 < kWorkers; ++i) {
    drippers.push_back(std::make_unique<RawConnection>(Port()));
    drippers.back()->Send("POST /qb_report/ads_imp/top_on HTTP/1.1\r\nHost: trainer\r\nX-Slow: ");
  }
  std::atomic<bool> done{false};
  std::thread drip([&] {
    while (!done) {
      for (auto& dripper : drippers) dripper->Send("a");  // well within the read time-out
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // every dripper has its worker

  int answered = 0;
  for (int i = 0; i < 30; ++i) {
    httplib::Result result = Get("/qb_auth/timestamp");
    answered += result && result->status == 200;
  }
  LoginOutcome login = Login("device-1");
  done = true;
  drip.join();
  EXPECT_EQ(answered, 30);
  EXPECT_EQ(login.status, 200);
}

TEST_F(SlowClientTest, SilentAndStalledConnectionsAreDropped) {
  // The deadlines are settings now; a body's default (30 s) is longer than this test waits.
  Json settings = TestSettings();
  settings["deadlines"] = {{"request_head_seconds", 3}, {"request_body_seconds", 3}};
  StartServer(settings, 4);
  RawConnection silent(Port());
  RawConnection stalled(Port());
  stalled.Send("GET /qb_auth/timestamp HTTP/1.1\r\nHo");
  RawConnection stalledBody(Port());
  stalledBody.Send("POST /qb_report/ads_imp/top_on HTTP/1.1\r\nHost: t\r\nContent-Length: 100\r\n\r\n{\"record\"");
  // Bounds far above the server's time-outs: this checks that the waits end, not how fast.
  EXPECT_TRUE(silent.ClosedByPeer(15));
  EXPECT_TRUE(stalled.ClosedByPeer(15));
  EXPECT_TRUE(stalledBody.ClosedByPeer(15));
  EXPECT_EQ(Get("/healthz")->status, 200);
}

}  // namespace
}  // namespace servertest
