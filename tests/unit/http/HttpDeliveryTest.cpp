// When and how often completions run: only inside Poll, exactly once per request, Aborted and
// nothing else after an abort, and not at all for an owner that is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/http/HttpClient.h"
#include "unit/http/LoopbackServer.h"

using http::HttpClient;
using http::HttpRequestHandle;
using http::HttpRequestState;
using http::HttpResponse;
using httptest::PollFor;
using httptest::PollUntil;
using namespace std::chrono_literals;

namespace {

class HttpDeliveryTest : public ::testing::Test {
 protected:
  // Sends a GET whose completions are recorded under `name`.
  HttpRequestHandle Send(const std::string& name, const std::string& path) {
    // `name` is captured by value because the completion runs after this call has returned. States
    // are appended, not overwritten, so a second delivery would show as a longer list.
    return client.Send({.url = server.Url(path)}, [this, name](HttpResponse r) { calls[name].push_back(r.state); });
  }

  httptest::LoopbackServer server;
  HttpClient client;
  // Destroyed before `client`, although the completions write to it. This relies on a client
  // running no completions while it is destroyed, which the last test checks.
  std::map<std::string, std::vector<HttpRequestState>> calls;
};

using States = std::vector<HttpRequestState>;

TEST_F(HttpDeliveryTest, CompletionsRunOnlyInsideThePoll) {
  bool insidePoll = false;
  int outside = 0, ran = 0;
  // One check serves three kinds of request: one that is answered, one that fails at once and one
  // that is aborted. Calls made while the flag is down are counted in `outside`.
  auto check = [&](HttpResponse) {
    ++ran;
    outside += insidePoll ? 0 : 1;
    EXPECT_EQ(client.Poll(), 0) << "a poll from inside a completion does nothing";
  };
  client.Send({.url = server.Url("/echo")}, check);
  client.Send({.url = ""}, check);  // fails at once, but is still reported by the poll
  HttpRequestHandle slow = client.Send({.url = server.Url("/slow")}, check);
  slow.Abort();
  // Neither Send nor Abort may run a completion itself, even where the outcome is already known.
  EXPECT_EQ(ran, 0);

  int delivered = 0;
  auto deadline = std::chrono::steady_clock::now() + 10s;
  // Written out instead of using PollUntil, because the flag must be up for exactly the duration
  // of each Poll. The deadline ends the loop if a completion is lost.
  while (delivered < 3 && std::chrono::steady_clock::now() < deadline) {
    insidePoll = true;
    delivered += client.Poll();
    insidePoll = false;
    std::this_thread::sleep_for(1ms);
  }
  // Poll returns how many completions it ran, so the sum must agree with the count kept by the
  // completions.
  EXPECT_EQ(delivered, 3);
  EXPECT_EQ(ran, 3);
  EXPECT_EQ(outside, 0);
}

TEST_F(HttpDeliveryTest, AbortOfOneDeliversAbortedOnceAndLeavesTheOthers) {
  HttpRequestHandle aborted = Send("aborted", "/slow");
  HttpRequestHandle kept = Send("kept", "/slow");
  // Waits until the server holds both requests, so that the abort hits one already sent and not
  // one still queued.
  ASSERT_TRUE(PollUntil(client, [&] { return server.SlowRequestsSeen() == 2; }));

  aborted.Abort();
  EXPECT_FALSE(aborted.IsInFlight());
  EXPECT_TRUE(calls["aborted"].empty()) << "not even the abort runs a completion outside the poll";
  // An aborted request leaves the count at once, before its completion is delivered.
  EXPECT_EQ(client.InFlightCount(), 1);
  client.Poll();
  // Comparing with a one-element list checks the state and the number of calls together.
  EXPECT_EQ(calls["aborted"], States{HttpRequestState::Aborted});

  server.Release();  // the aborted request's answer is ready on the server too
  ASSERT_TRUE(PollUntil(client, [&] { return !kept.IsInFlight(); }));
  EXPECT_EQ(calls["kept"], States{HttpRequestState::Finished});

  aborted.Abort();  // already aborted
  kept.Abort();     // already finished
  // A default handle belongs to no request, and aborting it must change nothing.
  client.Abort(HttpRequestHandle{});
  // Leaves time for the released answer to arrive, which could otherwise cause a second completion
  // unnoticed.
  PollFor(client, 100ms);
  EXPECT_EQ(calls["aborted"], States{HttpRequestState::Aborted});
  EXPECT_EQ(calls["kept"], States{HttpRequestState::Finished});
}

TEST_F(HttpDeliveryTest, AbortAllEndsEveryRequestOnceStartedOrNot) {
  for (int i = 0; i < 4; ++i) Send("started " + std::to_string(i), "/slow");
  ASSERT_TRUE(PollUntil(client, [&] { return server.SlowRequestsSeen() == 4; }));
  // No poll comes between this Send and AbortAll, so the abort also covers a request that has had
  // no chance to run.
  Send("never polled", "/echo");

  client.AbortAll();
  EXPECT_EQ(client.InFlightCount(), 0);
  // Four started and one unstarted request are all delivered by a single poll.
  EXPECT_EQ(client.Poll(), 5);
  server.Release();
  PollFor(client, 100ms);

  ASSERT_EQ(calls.size(), 5u);
  for (const auto& [name, states] : calls) EXPECT_EQ(states, States{HttpRequestState::Aborted}) << name;
}

TEST_F(HttpDeliveryTest, ACompletionMayAbortARequestThatFinishedInTheSamePoll) {
  // Both answer at once; whichever completion runs first aborts the other, which must then be
  // reported as Aborted, never as finished.
  HttpRequestHandle handles[2];
  std::vector<std::pair<int, HttpRequestState>> seen;
  auto onComplete = [&](int self) {
    // `self` is captured by value since it is a parameter of the outer lambda, gone by the time
    // the completion runs.
    return [&, self](HttpResponse response) {
      seen.emplace_back(self, response.state);
      if (seen.size() > 1) return;
      // `1 - self` turns 0 into 1 and 1 into 0. The size check above lets just the first
      // completion do this.
      handles[1 - self].Abort();
      handles[self].Abort();  // its own: already delivered, so nothing
    };
  };
  // Both handles are stored before the first poll, so whichever completion comes first finds the
  // other's handle filled in.
  for (int i = 0; i < 2; ++i) handles[i] = client.Send({.url = server.Url("/echo")}, onComplete(i));

  ASSERT_TRUE(PollUntil(client, [&] { return seen.size() == 2; }));
  PollFor(client, 50ms);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].second, HttpRequestState::Finished);
  EXPECT_EQ(seen[1].second, HttpRequestState::Aborted);
  EXPECT_NE(seen[0].first, seen[1].first);
}

TEST_F(HttpDeliveryTest, CompletionsOfOwnersThatAreGoneAreSkipped) {
  auto alive = std::make_shared<int>(0);
  auto gone = std::make_shared<int>(0);
  int aliveCalls = 0, goneCalls = 0;
  client.Send(
      {.url = server.Url("/echo")}, [&](HttpResponse) { ++aliveCalls; }, std::weak_ptr<const void>(alive));
  HttpRequestHandle dropped = client.Send(
      {.url = server.Url("/echo")}, [&](HttpResponse) { ++goneCalls; }, std::weak_ptr<const void>(gone));
  // The owner goes before the first poll, so it is already gone when the completion falls due.
  gone.reset();

  // Waits on the in-flight count, since a skipped completion gives no other sign that its request
  // ended.
  ASSERT_TRUE(PollUntil(client, [&] { return client.InFlightCount() == 0; }));
  EXPECT_EQ(aliveCalls, 1);
  EXPECT_EQ(goneCalls, 0);
  EXPECT_FALSE(dropped.IsInFlight());
}

TEST_F(HttpDeliveryTest, AThrowingCompletionIsLoggedAndTheOthersStillRun) {
  engine::LogCapture log;
  int after = 0;
  client.Send({.url = server.Url("/echo")}, [](HttpResponse) { throw std::runtime_error("parser choked"); });
  client.Send({.url = server.Url("/echo")}, [&](HttpResponse) { ++after; });

  ASSERT_TRUE(PollUntil(client, [&] { return client.InFlightCount() == 0; }));
  // Also shows that the exception did not leave Poll: it would have passed through PollUntil and
  // failed the test.
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.Contains("parser choked"));
}

TEST_F(HttpDeliveryTest, ACompletionMaySendTheNextRequest) {
  std::vector<std::string> bodies;
  client.Send({.url = server.Url("/echo?step=1")}, [&](HttpResponse first) {
    bodies.push_back(first.body);
    // Sent while Poll is still delivering the first answer, so the client must accept new requests
    // in the middle of its own delivery.
    client.Send({.url = server.Url("/echo?step=2")}, [&](HttpResponse second) { bodies.push_back(second.body); });
  });

  ASSERT_TRUE(PollUntil(client, [&] { return bodies.size() == 2; }));
  EXPECT_EQ(bodies, (std::vector<std::string>{"GET /echo step=1", "GET /echo step=2"}));
}

TEST_F(HttpDeliveryTest, RequestsStillInFlightDieWithTheClientUncalled) {
  int calls = 0;
  HttpRequestHandle handle;
  {
    // A client of its own, because it has to die while the test can still look at the handle and
    // the count.
    HttpClient shortLived;
    handle = shortLived.Send({.url = server.Url("/slow")}, [&](HttpResponse) { ++calls; });
    ASSERT_TRUE(PollUntil(shortLived, [&] { return server.SlowRequestsSeen() == 1; }));
  }
  EXPECT_FALSE(handle.IsInFlight());
  // The handle outlives its client, so using it must not touch the client any more.
  handle.Abort();
  EXPECT_EQ(calls, 0);
}

}  // namespace
