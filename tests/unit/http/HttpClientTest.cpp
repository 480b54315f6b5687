// Requests against a real server on loopback: what a caller gets back for answers, server
// errors, oversized bodies, unreachable hosts, slow servers and many requests to one host.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"
#include "unit/http/LoopbackServer.h"

using http::HttpClient;
using http::HttpMethod;
using http::HttpRequest;
using http::HttpRequestState;
using http::HttpResponse;
using httptest::PollUntil;
using namespace std::chrono_literals;

namespace {

// A loopback listening socket that is never served: its port and the socket itself.
struct RawListener {
  // Port 0, left by the zeroed address, asks the kernel for a free port. getsockname then writes
  // the chosen one back into `address`, from which `port` is taken.
  explicit RawListener(int backlog) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, backlog);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  ~RawListener() {
    for (int c : clients) ::close(c);
    if (fd >= 0) ::close(fd);
  }
  // Connections nobody accepts: once the accept queue is full, the kernel drops new handshakes.
  void FillAcceptQueue() {
    // With a backlog of 0, Linux queues a single connection, so three connects are more than the
    // queue holds. The sockets are non-blocking because a connect whose handshake is dropped would
    // otherwise hang here.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    for (int i = 0; i < 3; ++i) {
      int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(c, reinterpret_cast<sockaddr*>(&address), sizeof address);
      clients.push_back(c);
    }
    // The handshakes go on in the kernel after connect returns; the pause lets the queue fill
    // before the test's own connection arrives.
    std::this_thread::sleep_for(50ms);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

  int fd = -1;
  int port = 0;
  std::vector<int> clients;
};

// gtest builds a new fixture for each test, so time-outs and connection limits set on `client` in
// one test do not reach the next.
class HttpClientTest : public ::testing::Test {
 protected:
  // Sends one request and polls until its completion ran.
  HttpResponse Exchange(HttpRequest request) {
    // The optional tells "no completion yet" apart from a default response, which is what the
    // poll's condition needs.
    std::optional<HttpResponse> result;
    client.Send(std::move(request), [&](HttpResponse response) { result = std::move(response); });
    // EXPECT, since ASSERT returns without a value and cannot stand in a function that returns
    // one. After a time-out the caller gets a default response.
    EXPECT_TRUE(PollUntil(client, [&] { return result.has_value(); })) << "no completion in time";
    return result.value_or(HttpResponse{});
  }

  // Declared first, so destroyed last: the client closes its connections before the server stops.
  httptest::LoopbackServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, GetReturnsStatusBodyAndHeaders) {
  HttpResponse response = Exchange({.url = server.Url("/echo?level=3")});

  EXPECT_EQ(response.state, HttpRequestState::Finished);
  EXPECT_EQ(response.statusCode, 200);
  EXPECT_TRUE(response.IsHttpSuccess());
  EXPECT_EQ(response.body, "GET /echo level=3");
  EXPECT_EQ(response.Header("x-trainer"), "strong") << "header names compare without case";
  // An absent header is nullopt, not an empty string; the POST test below relies on the
  // difference.
  EXPECT_EQ(response.Header("X-Missing"), std::nullopt);
  EXPECT_TRUE(response.errorMessage.empty());
}

TEST_F(HttpClientTest, PostSendsItsBodyAndHeadersAsGiven) {
  // Past 1 KiB, where a client would otherwise ask for "100 Continue" and wait for it.
  std::string body = R"({"device":")" + std::string(4000, 'd') + R"("})";
  HttpResponse response = Exchange({
      .method = HttpMethod::Post,
      .url = server.Url("/echo"),
      .headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer token-1"}},
      .body = body,
  });

  ASSERT_EQ(response.state, HttpRequestState::Finished);
  EXPECT_EQ(response.statusCode, 200);
  EXPECT_EQ(response.body, body);
  EXPECT_EQ(response.Header("X-Seen-Content-Type"), "application/json");
  EXPECT_EQ(response.Header("X-Seen-Authorization"), "Bearer token-1");
  // The server copies the request's Expect header into this one, and an absent header reads as
  // empty there. The empty value therefore shows that the client sent no Expect, though its body
  // is 4013 bytes long.
  EXPECT_EQ(response.Header("X-Seen-Expect"), "");
}

TEST_F(HttpClientTest, ServerErrorStatusArrivesAsAFinishedResponse) {
  HttpResponse response = Exchange({.url = server.Url("/status/500")});

  // `state` says whether an answer came through and `statusCode` what the answer said, so a 500 is
  // Finished with no error message.
  EXPECT_EQ(response.state, HttpRequestState::Finished);
  EXPECT_EQ(response.statusCode, 500);
  EXPECT_FALSE(response.IsHttpSuccess());
  EXPECT_EQ(response.body, R"({"code":"E500","message":"server fell over"})");
  EXPECT_TRUE(response.errorMessage.empty());
}

TEST_F(HttpClientTest, BodiesOverTheLimitAreCutAndReported) {
  struct Case {
    const char* name;
    std::string path;
    std::optional<size_t> requestLimit;  // otherwise the client's default of 1 MiB
    HttpRequestState expected;
    // The limit in force, whether from the request or the default; it gives the expected message
    // and size.
    size_t limit;
  };
  const size_t mib = size_t{1} << 20;
  // The neighbouring sizes pin the limit as inclusive: 4096 bytes pass and 4097 fail, and likewise
  // 1048576 and 1048577 for the default. Both are needed to catch an off-by-one in either
  // direction.
  const std::vector<Case> cases = {
      {"endless chunked body", "/chunked/0", std::nullopt, HttpRequestState::Error, mib},
      {"declared length over the default", "/fixed/" + std::to_string(mib + 1), std::nullopt, HttpRequestState::Error,
       mib},
      {"chunked body one byte over", "/chunked/4097", 4096, HttpRequestState::Error, 4096},
      {"chunked body exactly at the limit", "/chunked/4096", 4096, HttpRequestState::Finished, 4096},
      {"declared length exactly at the default", "/fixed/" + std::to_string(mib), std::nullopt,
       HttpRequestState::Finished, mib},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpResponse response = Exchange({.url = server.Url(c.path), .maxBodyBytes = c.requestLimit});

    EXPECT_EQ(response.state, c.expected) << http::ToString(response.state) << ": " << response.errorMessage;
    // Holds for the failed cases too: whatever was kept of a cut body must not exceed the limit.
    EXPECT_LE(response.body.size(), c.limit);
    if (c.expected == HttpRequestState::Error) {
      EXPECT_EQ(response.errorMessage, "Response body exceeds the limit of " + std::to_string(c.limit) + " bytes");
    } else {
      // Each case that finishes asks for exactly `limit` bytes, so nothing may be missing either.
      EXPECT_EQ(response.body.size(), c.limit);
    }
  }
}

TEST_F(HttpClientTest, UnreachableOrUnusableUrlsEndInAnErrorWithoutStatus) {
  // The temporary listener dies at the end of this statement and closes its socket, while the port
  // number is copied out first.
  int closedPort = RawListener(1).port;  // bound once, closed again: nothing listens there now
  struct Case {
    const char* name;
    std::string url;
  };
  const std::vector<Case> cases = {
      {"closed port", "http://127.0.0.1:" + std::to_string(closedPort) + "/"},
      {"scheme other than http", "ftp://127.0.0.1:" + std::to_string(closedPort) + "/"},
      {"no host", "http://"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpResponse response = Exchange({.url = c.url});

    EXPECT_EQ(response.state, HttpRequestState::Error) << http::ToString(response.state);
    // No status line was ever received, and 0 stands for that.
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_FALSE(response.errorMessage.empty());
  }
}

TEST_F(HttpClientTest, AHostThatNeverAcceptsIsAConnectionTimeOut) {
  RawListener listener(0);
  listener.FillAcceptQueue();
  // Far below the 10 s that Exchange polls for, so the client's time-out is reported before the
  // helper gives up.
  client.SetConnectTimeout(200ms);

  HttpResponse response = Exchange({.url = listener.Url()});

  EXPECT_EQ(response.state, HttpRequestState::ConnectionTimedOut) << response.errorMessage;
  EXPECT_EQ(response.statusCode, 0);
  EXPECT_FALSE(response.errorMessage.empty());
}

TEST_F(HttpClientTest, ASlowServerIsATimeOutOfTheRequestsOwnLimit) {
  // Longer than Exchange's 10 s of polling, so a TimedOut result in time can come from the
  // request's own 200 ms and not from this client-wide value.
  client.SetRequestTimeout(30s);

  HttpResponse response = Exchange({.url = server.Url("/slow"), .timeout = 200ms});

  EXPECT_EQ(response.state, HttpRequestState::TimedOut) << response.errorMessage;
  EXPECT_EQ(response.statusCode, 0);
  EXPECT_EQ(server.SlowRequestsSeen(), 1) << "connected and sent, then waited in vain";
}

TEST_F(HttpClientTest, RequestsBeyondThePerHostLimitWaitForAFreeConnection) {
  // Twelve requests of 100 ms over three connections need at least four rounds, about 400 ms, well
  // within the poll's limit.
  client.SetMaxConnectionsPerHost(3);
  // Needs no lock: the completions run inside Poll, on the test's own thread.
  std::vector<HttpResponse> responses;
  for (int i = 0; i < 12; ++i)
    client.Send({.url = server.Url("/busy")}, [&](HttpResponse response) { responses.push_back(std::move(response)); });

  ASSERT_TRUE(PollUntil(client, [&] { return responses.size() == 12; }));
  for (const HttpResponse& response : responses) {
    EXPECT_EQ(response.state, HttpRequestState::Finished) << response.errorMessage;
    EXPECT_EQ(response.statusCode, 200);
  }
  // The peak is counted in the server's handlers, so it measures real overlap. The lower bound
  // below is 1 and not 3, because how many handlers overlap depends on thread timing.
  EXPECT_LE(server.BusyRequestsAtOnce(), 3);
  EXPECT_GT(server.BusyRequestsAtOnce(), 1) << "the requests that fit the limit run side by side";
  EXPECT_EQ(client.InFlightCount(), 0);
}

}  // namespace
