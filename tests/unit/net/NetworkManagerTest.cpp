// NetworkManager: what a completion becomes (the failure table), tags, the header set in force at
// sending, and aborts. The faults come from a scripted transport; the real ones are provoked
// against trainer-server in the integration tests.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/NetworkManager.h"
#include "unit/net/FakeTransport.h"

namespace {

using http::HttpRequestState;

// Requests go through the NetworkManager singleton into the fake transport, and a completion comes
// back through the manager, which calls the success callback with the reply's text or the failure
// callback with a NetworkError and forgets the tag. Post is the usual way in: its callbacks append
// to successes and failures, so a test can check what was heard and how often. Tags count from 1
// in a fresh game and the header set stays in force until another is given, so the order of calls
// matters where a test looks at either.
class NetworkManagerTest : public FakeNetworkTest {
 protected:
  NetworkManager& manager() { return NetworkManager::Instance(); }

  // Sends a POST and records what its callbacks hear.
  std::string Post() {
    // The returned tag is what IsLive and AbortRequest take. The callbacks hold this, so a
    // completion must run while the fixture is alive.
    return manager().PostRequest(
        "http://127.0.0.1:8765/qb_auth/auth_user", "{}", [this](const std::string& text) { successes.push_back(text); },
        [this](NetworkError error) { failures.push_back(error); });
  }

  std::vector<std::string> successes;
  std::vector<NetworkError> failures;
};

TEST_F(NetworkManagerTest, EveryKindOfFailureArrivesWithItsStateCodeAndMessage) {
  struct Case {
    const char* what;
    http::HttpResponse response;
    NetworkError expected;
  };
  // A finished reply with an error status becomes Unknown with that status. Its message is the
  // message member of the JSON object without spaces and tabs, or empty if there is none: "a", a
  // tab and "bearer token" give "abearertoken". The other states keep their name and the status
  // received, 0 if none came, with a fixed text. Only Error passes on the transport's own text,
  // spaces included, and says "No Exception" when there is none.
  const Case cases[] = {
      {"server error object",
       FakeTransport::Reply(500, R"({"code":"internal_error","message":"the server failed to answer"})"),
       {ErrorState::Unknown, 500, "theserverfailedtoanswer"}},
      {"refusal with tabs",
       FakeTransport::Reply(401, "{\"message\":\"a\\tbearer token\"}"),
       {ErrorState::Unknown, 401, "abearertoken"}},
      {"error page, not JSON", FakeTransport::Reply(502, "<html>bad gateway</html>"), {ErrorState::Unknown, 502, ""}},
      {"JSON without message", FakeTransport::Reply(404, R"({"code":"not_found"})"), {ErrorState::Unknown, 404, ""}},
      {"JSON that is not an object", FakeTransport::Reply(503, R"(["message"])"), {ErrorState::Unknown, 503, ""}},
      {"transport error", FakeTransport::Refused(), {ErrorState::Error, 0, "Failed to connect to 127.0.0.1 port 8765"}},
      {"transport error without text", {.state = HttpRequestState::Error}, {ErrorState::Error, 0, "No Exception"}},
      {"cut short after the status line",
       {.state = HttpRequestState::Error, .statusCode = 200},
       {ErrorState::Error, 200, "No Exception"}},
      {"aborted", {.state = HttpRequestState::Aborted}, {ErrorState::Aborted, 0, "Request Aborted!"}},
      {"no connection in time",
       {.state = HttpRequestState::ConnectionTimedOut},
       {ErrorState::ConnectionTimedOut, 0, "Connection Timed Out!"}},
      {"no answer in time",
       {.state = HttpRequestState::TimedOut},
       {ErrorState::TimedOut, 0, "Processing the request Timed Out!"}},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so the size of 1 below proves that this one completion called the
    // failure callback exactly once.
    failures.clear();
    Post();
    transport->CompleteLast(c.response);
    ASSERT_EQ(failures.size(), 1u) << c.what;
    EXPECT_EQ(failures[0], c.expected) << c.what << ": " << failures[0].ToString();
  }
  EXPECT_TRUE(successes.empty());
  EXPECT_EQ(manager().LiveCount(), 0u);
}

TEST(NetworkErrorTest, ItsTextFormNamesStateCodeAndMessage) {
  // The spaces and line breaks are part of the expected text: one space stands before Return and
  // two before message.
  EXPECT_EQ((NetworkError{ErrorState::ConnectionTimedOut, 0, "Connection Timed Out!"}).ToString(),
            "Request state :ConnectionTimedOut\n Return code:0\n  message:Connection Timed Out!");
}

TEST_F(NetworkManagerTest, ASuccessfulReplyPassesItsTextAsItCame) {
  Post();
  transport->CompleteLast(FakeTransport::Reply(200, "not JSON at all"));
  Post();
  transport->CompleteLast(FakeTransport::Reply(204, ""));
  // The manager does not parse a successful body, so text that is not JSON still counts as
  // success, and the empty 204 reply gives a call with an empty string, not a missing call.
  EXPECT_EQ(successes, (std::vector<std::string>{"not JSON at all", ""}));
  EXPECT_TRUE(failures.empty());
}

TEST_F(NetworkManagerTest, TagsCountFromOneAndStayLiveUntilTheCompletionHasRun) {
  EXPECT_EQ(Post(), "1");
  EXPECT_EQ(manager().GetRequest("http://127.0.0.1:8765/x", nullptr, nullptr), "2");
  EXPECT_EQ(Post(), "3");
  EXPECT_TRUE(manager().IsLive("1") && manager().IsLive("2") && manager().IsLive("3"));
  // Index 1 is the request with tag 2, since the transport's list counts from 0 and the tags from
  // 1.
  transport->Complete(1, FakeTransport::Reply(200, "{}"));  // no callbacks at all: nothing to call
  EXPECT_FALSE(manager().IsLive("2"));
  EXPECT_EQ(manager().LiveCount(), 2u);
}

TEST_F(NetworkManagerTest, ATagIsForgottenEvenWhenTheCallbackThrows) {
  manager().PostRequest(
      "http://127.0.0.1:8765/x", "{}", [](const std::string&) { throw std::runtime_error("boom"); }, nullptr);
  // The exception passes through the manager to whoever delivers the completion, yet the tag must
  // be gone afterwards, or LiveCount would stay at 1.
  EXPECT_THROW(transport->CompleteLast(FakeTransport::Reply(200, "{}")), std::runtime_error);
  EXPECT_EQ(manager().LiveCount(), 0u);
}

TEST_F(NetworkManagerTest, TheHeaderSetInForceWhenSendingGoesWithTheRequest) {
  manager().ConfigHTTPHeader(NetworkManager::HeaderMap{{"Content-Type", "application/json"}, {"X-One", "1"}});
  Post();
  manager().ConfigHTTPHeader(std::nullopt);  // keeps the set
  Post();
  // A given set replaces the old one as a whole and is not merged into it, so X-One is gone and a
  // single header is left.
  manager().ConfigHTTPHeader(NetworkManager::HeaderMap{{"Content-Type", "application/json"}});
  Post();
  EXPECT_EQ(transport->requests[0]->Header("X-One"), "1");
  EXPECT_EQ(transport->requests[1]->Header("X-One"), "1");
  EXPECT_EQ(transport->requests[2]->Header("X-One"), "");
  EXPECT_EQ(transport->requests[2]->request.headers.size(), 1u);
  EXPECT_EQ(transport->requests[2]->request.body, "{}");
  EXPECT_EQ(transport->requests[2]->request.method, http::HttpMethod::Post);
}

TEST_F(NetworkManagerTest, AbortedRequestsAreForgottenAtOnceAndHearAbortedLater) {
  std::string first = Post();
  Post();
  Post();
  manager().AbortRequest(first);
  EXPECT_FALSE(manager().IsLive(first));
  EXPECT_TRUE(failures.empty());  // never inside the abort itself
  // The first request is already forgotten, so this aborts the other two. The delivery below then
  // completes all three, one failure each.
  manager().AbortAll();
  EXPECT_EQ(manager().LiveCount(), 0u);
  transport->DeliverAborted();
  ASSERT_EQ(failures.size(), 3u);
  for (const NetworkError& error : failures)
    EXPECT_EQ(error, (NetworkError{ErrorState::Aborted, 0, "Request Aborted!"}));
}

TEST_F(NetworkManagerTest, ARequestUnderALiveTagReplacesTheOldOneWhichIsAborted) {
  Post();
  // The fake gave the first request the id 1, so 99 stands for a different request taking over the
  // same tag.
  manager().AddRequest("1", 99);  // only a repeating counter could do this
  EXPECT_TRUE(transport->requests[0]->aborted);
  transport->DeliverAborted();
  // The old completion must not take the new request's tag with it.
  EXPECT_TRUE(manager().IsLive("1"));
}

TEST_F(NetworkManagerTest, TheClientGetsTheBuildsLimits) {
  // Read from the class and not from the running manager, whose transport here is the fake one and
  // applies no limits.
  http::HttpClientSettings settings = NetworkManager::ConfiguredSettings();
  EXPECT_EQ(settings.maxConnectionsPerHost, 6);
  EXPECT_EQ(settings.requestTimeout, std::chrono::seconds(30));
  EXPECT_EQ(settings.connectTimeout, std::chrono::seconds(10));
}

}  // namespace
