// ClientBaseRequest: the URL it builds, the headers it configures, the typed reply, and domain
// failover by the scores of each request type (with the shipped record: server 127.0.0.1:8765,
// backup localhost:8765).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/ClientBaseRequest.h"
#include "unit/net/FakeTransport.h"

namespace {

// Three small operations (a POST route, a GET route with a query, a route that is a whole URL) are
// combined with input and output types into request types, and the tests send them through the
// fixture or by hand. A sent request lands in the fake transport's list, where a test reads its
// URL, headers and body and then completes it with a chosen response. That completion runs the
// callbacks and may move the scores in the request type's static apiDomainConnDict, from which the
// next request of that type picks its domain. These tables outlive the request objects, so
// FakeNetworkTest resets them around each test.
class PingOperation final : public RequestOperation {
 public:
  std::string Route() const override { return "/ping"; }
  ::Method Method() const override { return Method::Post; }
};

class ClockOperation final : public RequestOperation {
 public:
  std::string Route() const override { return "/clock?x=1"; }
  ::Method Method() const override { return Method::Get; }
};

class WholeUrlOperation final : public RequestOperation {
 public:
  std::string Route() const override { return "http://203.0.113.9:81/geo"; }
  ::Method Method() const override { return Method::Get; }
};

struct NamedInput : RequestInput {
  std::string name = "trainer";
  std::string ToJson() const override { return "{\"name\":\"" + name + "\"}"; }
};

struct CountingOutput : RequestOutput {
  // Exists only on the derived type, so the callback test compiles only if the reply is handed
  // over as CountingOutput and not as the base RequestOutput.
  size_t Length() const { return output().size(); }
};

using PingRequest = ClientBaseRequest<PingOperation, NamedInput, CountingOutput>;
using ClockRequest = ClientBaseRequest<ClockOperation, RequestInput, RequestOutput>;
using WholeUrlRequest = ClientBaseRequest<WholeUrlOperation, RequestInput, RequestOutput>;

constexpr const char* kServer = "127.0.0.1:8765";
constexpr const char* kBackup = "localhost:8765";

class ClientBaseRequestTest : public FakeNetworkTest {
 protected:
  // The success callback's parameter type is read from the request's own RequestAPI.output. The
  // defaults are callbacks that do nothing instead of null ones, because a request without
  // callbacks leaves the scores alone and the failover tests need them to move.
  template <class Request>
  void Send(
      RequestSuccess<std::remove_cvref_t<decltype(std::declval<Request>().RequestAPI.output)>> onSuccess =
          [](const auto&) {},
      RequestFail onFail = [](NetworkError) {}) {
    // The request object is gone when Send returns, before the test completes what was sent, so a
    // completion cannot depend on this object still being there.
    Request request;
    request.ConfigHttpHeader(false);
    request.Request(std::move(onSuccess), std::move(onFail));
  }
  // Needs at least one request sent, since back() on an empty vector is undefined.
  const std::string& LastUrl() const { return transport->requests.back()->request.url; }
};

TEST_F(ClientBaseRequestTest, UrlsAreTheDomainAndRouteWithTheirSchemeOrTheRouteAlone) {
  Send<PingRequest>();
  EXPECT_EQ(LastUrl(), "http://127.0.0.1:8765/ping");
  EXPECT_EQ(transport->requests.back()->request.body, R"({"name":"trainer"})");
  Send<ClockRequest>();
  EXPECT_EQ(LastUrl(), "http://127.0.0.1:8765/clock?x=1");
  EXPECT_EQ(transport->requests.back()->request.method, http::HttpMethod::Get);

  ClockRequest secure;
  secure.IsHttpForGetRequest(false);
  EXPECT_EQ(secure.Path(true), "https://127.0.0.1:8765/clock?x=1");
  WholeUrlRequest whole;
  // With the domain off the route is the entire URL, so its own host and port stand and nothing is
  // put in front.
  whole.ConfigHttpDomain(false);
  EXPECT_EQ(whole.Path(true), "http://203.0.113.9:81/geo");
}

TEST_F(ClientBaseRequestTest, TheBearerTokenGoesOnlyWhenAskedForAndStored) {
  auto headersOf = [&](bool withToken) {
    PingRequest request;
    request.ConfigHttpHeader(withToken);
    request.Request(nullptr, nullptr);
    return transport->requests.back()->request.headers;
  };
  using Headers = http::HttpHeaders;
  EXPECT_EQ(headersOf(true), (Headers{{"Content-Type", "application/json"}}));  // no token stored
  // From here on a token is stored, so the last check shows that asking for none wins over having
  // one.
  CommonDataHandler::Instance().SetSessinToken("t0k3n");
  EXPECT_EQ(headersOf(true), (Headers{{"Authorization", "Bearer t0k3n"}, {"Content-Type", "application/json"}}));
  EXPECT_EQ(headersOf(false), (Headers{{"Content-Type", "application/json"}}));
}

TEST_F(ClientBaseRequestTest, TheSuccessCallbackGetsTheTypedReply) {
  std::vector<size_t> lengths;
  Send<PingRequest>([&](const CountingOutput& output) { lengths.push_back(output.Length()); });
  transport->CompleteLast(FakeTransport::Reply(200, "12345"));
  EXPECT_EQ(lengths, std::vector<size_t>{5});
}

TEST_F(ClientBaseRequestTest, AConnectionFailureMovesThatRequestTypeToTheBackup) {
  Send<PingRequest>();
  EXPECT_EQ(LastUrl(), "http://127.0.0.1:8765/ping");
  transport->CompleteLast(FakeTransport::Refused());
  // The refusal takes the server from 0 to -1, which puts the backup, still at 0, in front for the
  // next ping.
  EXPECT_EQ(PingRequest::apiDomainConnDict.ScoreOf(kServer), -1);

  Send<PingRequest>();
  EXPECT_EQ(LastUrl(), "http://localhost:8765/ping");
  Send<ClockRequest>();  // another type keeps its own table
  EXPECT_EQ(LastUrl(), "http://127.0.0.1:8765/clock?x=1");

  // The backup's success keeps it in front; the server needs two successes to come back.
  transport->Complete(1, FakeTransport::Reply(200, "{}"));
  // Index 1 is the ping sent to the backup, not the later clock request. Its success lifts the
  // backup from 0 to 1 while the server stays at -1.
  EXPECT_EQ(PingRequest::apiDomainConnDict.ScoreOf(kBackup), 1);
  Send<PingRequest>();
  EXPECT_EQ(LastUrl(), "http://localhost:8765/ping");
}

TEST_F(ClientBaseRequestTest, HttpErrorsAndRequestsWithoutCallbacksLeaveTheScores) {
  Send<PingRequest>();
  transport->CompleteLast(FakeTransport::Reply(500, R"({"message":"down"})"));
  Send<PingRequest>();
  transport->CompleteLast({.state = http::HttpRequestState::TimedOut, .statusCode = 200});  // a status came
  PingRequest silent;
  silent.ConfigHttpHeader(false);
  silent.Request(nullptr, nullptr);
  transport->CompleteLast(FakeTransport::Refused());
  // The same object sends a second time. With both callbacks null, neither the refusal above nor
  // this success is scored.
  silent.Request(nullptr, nullptr);
  transport->CompleteLast(FakeTransport::Reply(200, "{}"));
  EXPECT_EQ(PingRequest::apiDomainConnDict.ScoreOf(kServer), 0);
  EXPECT_EQ(PingRequest::apiDomainConnDict.ScoreOf(kBackup), 0);
}

TEST_F(ClientBaseRequestTest, ARequestOffTheDomainChangesNoScore) {
  WholeUrlRequest request;
  request.ConfigHttpHeader(false);
  request.ConfigHttpDomain(false);
  // Both callbacks are given, so the empty table below comes from the domain being off and not
  // from missing callbacks, which would leave the scores alone as well.
  request.Request([](const RequestOutput&) {}, [](NetworkError) {});
  EXPECT_EQ(LastUrl(), "http://203.0.113.9:81/geo");
  transport->CompleteLast(FakeTransport::Refused());
  EXPECT_TRUE(WholeUrlRequest::apiDomainConnDict.empty());
}

TEST_F(ClientBaseRequestTest, TheDevelopmentServerIsItsOwnOnlyDomain) {
  NetworkConfigLoader::Instance().SetIsProductServer(false);
  Send<PingRequest>();
  EXPECT_EQ(LastUrl(), "http://localhost:8765/ping");
  EXPECT_EQ(PingRequest::apiDomainConnDict.size(), 1u);
}

}  // namespace
