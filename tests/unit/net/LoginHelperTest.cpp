// LoginHelper and Client::LoginServer on a scripted transport: one attempt at a time, what a
// failed attempt reports, and replies that arrive but are no login answer (a 500, a 200 that is
// not the envelope), which must change nothing and count as failed attempts.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "analytics/EventStatsHelper.h"
#include "config/NetworkConfigLoader.h"
#include "net/LoginHelper.h"
#include "state/CommonDataHandler.h"
#include "unit/net/FakeTransport.h"
#include "unit/net/SealedEnvelope.h"

namespace {

// Drives the login helper through a scripted transport and checks its callbacks, flags, stored
// user data and reported events. Attempt() starts a login, then the test completes the newest
// request by hand; the callbacks run inside that completion, so the counters can be read straight
// after it. Answer() builds a reply the helper can open, and Reported() searches the event names
// sent. An attempt must be completed before the next one starts, except where the overlap itself
// is tested.
class LoginHelperTest : public FakeNetworkTest {
 protected:
  LoginHelper& helper() { return LoginHelper::Instance(); }
  CommonDataHandler& data() { return CommonDataHandler::Instance(); }
  void Attempt() {
    helper().LoginRetryAction([this] { ++successes; }, [this] { ++failures; });
  }
  // With uid "u1" this gives rid "r-u1" and session token "token-u1". The pass phrase is read from
  // the loader on each call, so the envelope uses the key in force at that moment.
  std::string Answer(const std::string& uid) {
    nlohmann::json data{{"user", {{"uid", uid}, {"rid", "r-" + uid}, {"utype", "u_money"}}},
                        {"config", nlohmann::json::object()}};
    return testsupport::LoginEnvelope("token-" + uid, data, NetworkConfigLoader::Instance().SecretKey());
  }
  // The whole event name must match: reason "X" is looked up as "Login_Failure_ReasonreasonX", so
  // a different status code, message or location yields false.
  bool Reported(const std::string& reason) {
    const auto& sent = EventStatsHelper::checkStatsEventNameList();
    return std::find(sent.begin(), sent.end(), "Login_Failure_Reason" + std::string("reason") + reason) != sent.end();
  }

  int successes = 0;
  int failures = 0;
};

TEST_F(LoginHelperTest, ASuccessfulAttemptStoresTheAnswerAndCallsSuccess) {
  data().SetcurCountryCode("JP");  // no location lookup
  Attempt();
  ASSERT_EQ(transport->requests.size(), 1u);
  EXPECT_EQ(transport->requests[0]->request.url, "http://127.0.0.1:8765/qb_auth/auth_user");
  EXPECT_EQ(transport->requests[0]->Header("Authorization"), "");
  transport->CompleteLast(FakeTransport::Reply(200, Answer("u1")));
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(helper().IsLoginSuccess());
  EXPECT_FALSE(helper().IsLogining());
  EXPECT_EQ(data().UserId(), "u1");
  EXPECT_EQ(data().SessinToken(), "token-u1");
  EXPECT_EQ(transport->requests.size(), 1u);
}

// The second call raises failures to 1 before any reply exists; the refusal then fails the first
// attempt, giving 2.
TEST_F(LoginHelperTest, AnAttemptWhileOneIsInFlightFailsAtOnceWithoutARequest) {
  Attempt();
  Attempt();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(transport->requests.size(), 1u);
  transport->CompleteLast(FakeTransport::Refused());
  EXPECT_EQ(failures, 2);
  Attempt();  // the flight is over: a new attempt goes out
  EXPECT_EQ(transport->requests.size(), 2u);
}

TEST_F(LoginHelperTest, AFailedAttemptReportsItsReasonWithTheStoredLocation) {
  data().SetUserLocation("Berlin");
  Attempt();
  transport->CompleteLast(FakeTransport::Refused());
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(helper().IsLogining());
  EXPECT_FALSE(helper().IsLoginSuccess());
  EXPECT_TRUE(
      Reported("Request state : Error, Return code: 0 , message:Failed to connect to 127.0.0.1 port 8765==Berlin"));
}

TEST_F(LoginHelperTest, RepliesThatAreNoLoginAnswerChangeNothingAndCountAsFailures) {
  data().SetUserId("before");
  data().SetSessinToken("before-token");
  // Each reply breaks at a different depth: an error status, a body that is not JSON, and JSON
  // with the envelope's two fields but no sealed content.
  const http::HttpResponse replies[] = {
      FakeTransport::Reply(500, R"({"code":"internal_error","message":"the server failed to answer"})"),
      FakeTransport::Reply(200, "<html>captive portal</html>"),
      FakeTransport::Reply(200, R"({"meta":"AAAA","data":"AAAA"})"),
  };
  for (const http::HttpResponse& reply : replies) {
    // Each flight ends within its pass. An overlapping attempt would also count as a failure, but
    // without a request, so its reply would go untested.
    Attempt();
    transport->CompleteLast(reply);
  }
  EXPECT_EQ(failures, 3);
  EXPECT_EQ(successes, 0);
  EXPECT_FALSE(helper().IsLoginSuccess());
  EXPECT_FALSE(helper().IsLogining());
  EXPECT_EQ(data().UserId(), "before");
  EXPECT_EQ(data().SessinToken(), "before-token");
  EXPECT_TRUE(Reported("Request state : Unknown, Return code: 500 , message:theserverfailedtoanswer=="));
}

TEST_F(LoginHelperTest, AnAnswerThatDoesNotOpenCountsAgainstItsDomainSoTheNextLoginTriesTheBackup) {
  nlohmann::json user{{"user", {{"uid", "7"}, {"rid", "r-7"}, {"utype", "u_money"}}},
                      {"config", nlohmann::json::object()}};
  Attempt();
  const std::string primary = transport->requests.back()->request.url;
  // The envelope is well formed and the status is 200; only the pass phrase differs, so the
  // failure comes from opening it and not from the connection.
  transport->CompleteLast(
      FakeTransport::Reply(200, testsupport::LoginEnvelope("token-7", user, "not the pass phrase")));
  EXPECT_EQ(failures, 1);

  Attempt();
  const std::string next = transport->requests.back()->request.url;
  EXPECT_NE(next, primary) << "the backup, after a reply the primary's key does not open";
  transport->CompleteLast(FakeTransport::Reply(200, Answer("7")));
  EXPECT_EQ(successes, 1);
}

}  // namespace
