// The start-up's login loop against a server that refuses every time: the waits between a
// failure and the next attempt, the events it reports and where it gives up; and a login that
// finally succeeds, which ends the loop and applies the answer (the reports start).
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "analytics/EventStatsHelper.h"
#include "analytics/KibanaEventDispatcher.h"
#include "config/NetworkConfigLoader.h"
#include "core/GameManager.h"
#include "net/LoginHelper.h"
#include "state/CommonDataHandler.h"
#include "unit/core/StartupFixture.h"
#include "unit/net/SealedEnvelope.h"

namespace {

// Plays the start-up login against a fake transport: the tests launch the game, refuse or answer
// the newest login request by hand, and step game time to see when the next one goes out. Attempts
// are counted as the requests recorded for this path, so the first exists as soon as the launch is
// done. The failure count, the reported events and the attempt count are then compared after each
// step.
constexpr const char* kLogin = "/qb_auth/auth_user";

class LoginLoopTest : public startuptest::StartupTest {
 protected:
  size_t Attempts() const { return Requests(kLogin).size(); }
  // Needs at least one attempt on record, so it is called after Launch; the newest request is the
  // one still waiting for an answer.
  void FailLatestAttempt() { CompleteRequest(Requests(kLogin).back(), FakeTransport::Refused()); }
  GameManager& manager() { return *engine().FindObjectsOfType<GameManager>().front(); }
  static bool Sent(const std::string& identity) {
    const auto& sent = EventStatsHelper::checkStatsEventNameList();
    return std::find(sent.begin(), sent.end(), identity) != sent.end();
  }
};

TEST(LoginRetryDelayTest, DoublesUpToTheSixthFailureThenWaitsTheLongestInterval) {
  // Entry n - 1 belongs to failure n: the sixth waits 64 s, and the seventh is held at 120 instead
  // of doubling to 128.
  const float expected[] = {2, 4, 8, 16, 32, 64, 120, 120, 120};
  for (int failure = 1; failure <= 9; ++failure)
    EXPECT_EQ(GameManager::LoginRetryDelay(failure), expected[failure - 1]) << "failure " << failure;
  EXPECT_EQ(GameManager::LoginRetryDelay(19), GameManager::LOGIN_RETRY_MAX_INT);
}

TEST_F(LoginLoopTest, FailingEveryTimeRetriesWithTheBackOffAndGivesUpAfterTheTwentiethFailure) {
  Launch();
  ASSERT_EQ(Attempts(), 1u) << "the first attempt goes out when the manager starts";
  // Covers failures 1 to 19; the twentieth is refused after the loop, because no further attempt
  // may follow it.
  for (int failure = 1; failure < GameManager::LOGIN_RETRY_MAX_COUNT; ++failure) {
    SCOPED_TRACE("failure " + std::to_string(failure));
    FailLatestAttempt();
    EXPECT_EQ(manager().CurrentFailureCount(), failure);
    EXPECT_TRUE(Sent("Login_Failure_Countaction" + std::to_string(failure)));
    const double wait = GameManager::LoginRetryDelay(failure);
    // Brackets the wait by 0.05 s on either side: after the first failure nothing is sent at 1.95
    // s, and the second attempt is out by 2.05 s.
    Step(wait - 0.05);
    ASSERT_EQ(Attempts(), static_cast<size_t>(failure)) << "no attempt before the wait is over";
    Step(0.1);
    ASSERT_EQ(Attempts(), static_cast<size_t>(failure + 1));
  }
  EXPECT_FALSE(Sent("Login_Retry_Failureactionaction"));
  FailLatestAttempt();
  EXPECT_EQ(manager().CurrentFailureCount(), 20);
  EXPECT_TRUE(Sent("Login_Retry_Failureactionaction"));
  // Far longer than the longest wait of 120 s, so a loop still running would have sent another
  // request.
  Step(1000);
  EXPECT_EQ(Attempts(), 20u) << "no attempt after the twentieth failure";
}

TEST_F(LoginLoopTest, ASuccessEndsTheLoopAndStartsTheServerReports) {
  Launch();
  CommonDataHandler::Instance().SetcurCountryCode("DE");  // no location lookup after the login
  FailLatestAttempt();
  // Just past the 2 s wait that follows a first failure.
  Step(2.05);
  ASSERT_EQ(Attempts(), 2u);
  nlohmann::json answer{{"user", {{"uid", "u7"}, {"rid", "r7"}, {"utype", "u_money"}}},
                        {"config", nlohmann::json::object()}};
  CompleteRequest(Requests(kLogin).back(),
                  FakeTransport::Reply(
                      200, testsupport::LoginEnvelope("token-7", answer, NetworkConfigLoader::Instance().SecretKey())));
  EXPECT_TRUE(LoginHelper::Instance().IsLoginSuccess());
  EXPECT_EQ(CommonDataHandler::Instance().UserId(), "u7");
  EXPECT_TRUE(KibanaEventDispatcher::Instance().inited()) << "the answer reaches the event reports";
  EXPECT_EQ(Requests("/qb_report/activities/user_active").size(), 1u);
  // More than twice the longest wait, which shows that no retry is pending; the one earlier
  // failure stays counted.
  Step(300);
  EXPECT_EQ(Attempts(), 2u);
  EXPECT_EQ(manager().CurrentFailureCount(), 1);
}

}  // namespace
