// The HTTP layer against slow, greedy and malformed clients: each deadline and limit closes the
// offending connection while everyone else is served, bad bytes in a path or query are a 400,
// and every request has an id of its own, in its reply and in its log line.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <regex>
#include <string_view>
#include <thread>

#include "server/ServerFixture.h"

namespace servertest {
namespace {

// A loopback connection from a chosen source address (127.0.0.2 and on are all loopback), so
// that many clients do not share one address's connection limit.
class SourceConnection {
 public:
  SourceConnection(int port, int lastOctet) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    source.sin_addr.s_addr = htonl(0x7f000000u | static_cast<uint32_t>(lastOctet));
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        connect(fd_, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~SourceConnection() {
    if (fd_ >= 0) close(fd_);
  }
  bool IsOpen() const { return fd_ >= 0; }
  // Asks for /healthz on a kept-alive connection: true once the answer starts, so the server has
  // taken the connection in (a fixed pause would be a guess on a loaded machine).
  bool Served() {
    if (!Send("GET /healthz HTTP/1.1\r\nHost: t\r\n\r\n")) return false;
    pollfd wait{fd_, POLLIN, 0};
    char head[12] = {};
    return poll(&wait, 1, 5000) == 1 && recv(fd_, head, sizeof head, 0) == sizeof head &&
           std::string_view(head, sizeof head) == "HTTP/1.1 200";
  }
  bool Send(const std::string& bytes) { return fd_ >= 0 && send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }
  // True when the server ends the connection (its end reads, or it resets) within `seconds`.
  bool ClosedByPeer(double seconds) {
    pollfd wait{fd_, POLLIN, 0};
    char byte = 0;
    return fd_ >= 0 && poll(&wait, 1, static_cast<int>(seconds * 1000)) == 1 && recv(fd_, &byte, 1, 0) <= 0;
  }

 private:
  int fd_ = -1;
};

// Room for a thousand connections and the server's end of each, in this one process.
void RaiseDescriptorLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

class HttpLimitsTest : public ServerTest {
 protected:
  // Settings whose deadlines are short enough to watch pass.
  static Json QuickSettings() {
    Json settings = TestSettings();
    settings["deadlines"] = {
        {"request_head_seconds", 1}, {"request_body_seconds", 1}, {"keep_alive_seconds", 1}, {"reply_seconds", 1}};
    return settings;
  }
};

TEST_F(HttpLimitsTest, AThousandDrippingConnectionsLeaveTheServerAnswering) {
  RaiseDescriptorLimit();
  StartServer(TestSettings(), 2);
  const std::string head = "POST /qb_report/ads_imp/top_on HTTP/1.1\r\nHost: t\r\nX-Slow: ";
  const std::string body = "POST /qb_report/ads_imp/top_on HTTP/1.1\r\nHost: t\r\nContent-Length: 100000\r\n\r\n{";
  const std::string idle = "GET /healthz HTTP/1.1\r\nHost: t\r\n\r\n";  // answered, then kept alive
  std::vector<std::unique_ptr<SourceConnection>> drippers;
  for (int i = 0; i < 1000; ++i) {
    drippers.push_back(std::make_unique<SourceConnection>(Port(), 2 + i / 100));  // 100 per address
    ASSERT_TRUE(drippers.back()->IsOpen()) << i;
    drippers.back()->Send(i % 3 == 0 ? head : i % 3 == 1 ? body : idle);
  }
  std::atomic<bool> done{false};
  std::thread drip([&] {
    while (!done) {
      for (size_t i = 0; i < drippers.size(); ++i)
        if (i % 3 != 2) drippers[i]->Send("a");
      for (int tick = 0; tick < 10 && !done; ++tick) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });

  int answered = 0;
  for (int i = 0; i < 100; ++i) {
    httplib::Client client("127.0.0.1", Port());
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    httplib::Result result = client.Get("/qb_auth/timestamp");
    answered += result && result->status == 200;
  }
  done = true;
  drip.join();
  EXPECT_EQ(answered, 100);
}

TEST_F(HttpLimitsTest, EachDeadlineClosesItsSlowConnection) {
  StartServer(QuickSettings());
  struct Case {
    const char* name;
    std::string sent;
    bool dripping;  // a byte every 200 ms, so that the connection is never silent
    int status;     // of the reply before the close; 0: closed without one
  } cases[] = {
      {"silent", "", false, 0},
      {"head dripping", "GET /qb_auth/timestamp HTTP/1.1\r\nX-Slow: ", true, 408},
      {"body stalled", "POST /qb_report/ads_imp/top_on HTTP/1.1\r\nContent-Length: 50\r\n\r\n{", false, 408},
      {"body dripping", "POST /qb_report/ads_imp/top_on HTTP/1.1\r\nContent-Length: 500\r\n\r\n{", true, 408},
      {"idle after a reply", "GET /healthz HTTP/1.1\r\nHost: t\r\n\r\n", false, 200},
  };
  for (const Case& c : cases) {
    RawConnection connection(Port());
    connection.Send(c.sent);
    std::atomic<bool> stop{false};
    std::thread drip([&] {
      while (c.dripping && !stop && connection.Send("a")) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    });
    // Far beyond the deadline of one second: this checks that the connection ends, not how fast.
    std::string received = connection.ReadUntilClosed(8);
    bool closed = connection.ClosedByPeer(1);
    stop = true;
    drip.join();
    EXPECT_TRUE(closed) << c.name;
    EXPECT_EQ(StatusOf(received), c.status) << c.name << ": " << received.substr(0, 200);
    if (c.status == 408) {
      EXPECT_NE(received.find("\"request_timeout\""), std::string::npos) << received;
    }
    EXPECT_EQ(Get("/healthz")->status, 200) << "served beside " << c.name;
  }
}

TEST_F(HttpLimitsTest, AReplyTheClientDoesNotReadInTimeEndsItsConnection) {
  // A login reply of some megabytes (the operator's block is handed out as it is), far more than
  // the sockets' buffers hold while the client reads nothing.
  Json settings = QuickSettings();
  settings["config"]["video_config"]["padding"] = std::string(8 * 1024 * 1024, 'p');
  StartServer(settings);
  const std::string body = LoginBody("device-1").dump();
  RawConnection reader(Port());
  reader.Send("POST /qb_auth/auth_user HTTP/1.1\r\nHost: t\r\nContent-Length: " + std::to_string(body.size()) +
              "\r\n\r\n" + body);
  std::this_thread::sleep_for(std::chrono::seconds(4));  // the reply's deadline is one second
  std::string received = reader.ReadUntilClosed(5);
  EXPECT_EQ(StatusOf(received), 200);
  EXPECT_LT(received.size(), 8u * 1024 * 1024) << "the whole reply came: the write was not cut";
  EXPECT_EQ(Get("/healthz")->status, 200);
}

TEST_F(HttpLimitsTest, ConnectionsPastALimitAreClosedAtOnce) {
  Json settings = TestSettings();
  settings["limits"] = {{"max_connections", 12}, {"max_connections_per_address", 4}};
  StartServer(settings);
  std::vector<std::unique_ptr<SourceConnection>> held;
  for (int i = 0; i < 4; ++i) {
    held.push_back(std::make_unique<SourceConnection>(Port(), 2));
    ASSERT_TRUE(held.back()->Served()) << "connection " << i + 1 << " of the address";
  }
  // The fifth from 127.0.0.2 is closed before it sends anything; another address is served.
  RawConnection fromOther(Port());
  fromOther.Send("GET /healthz HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(StatusOf(fromOther.ReadUntilClosed()), 200);
  SourceConnection fifth(Port(), 2);
  EXPECT_TRUE(fifth.ClosedByPeer(2)) << "the fifth connection of one address stays open";
  // Twelve in all: from other addresses, the thirteenth is refused.
  for (int i = 0; i < 8; ++i) {
    held.push_back(std::make_unique<SourceConnection>(Port(), 3 + i));
    ASSERT_TRUE(held.back()->Served()) << "connection " << i + 5 << " in all";
  }
  RawConnection past(Port());
  EXPECT_TRUE(past.ClosedByPeer(2)) << "the thirteenth connection";
  held.clear();
  // The server sees the closes in its own time: ask again until it answers, for a while.
  int status = 0;
  for (int tries = 0; tries < 50 && status != 200; ++tries) {
    if (httplib::Result again = Get("/healthz")) status = again->status;
    if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(status, 200) << "closed connections give their place back";
  EXPECT_NE(LogText().find("connections past the limits"), std::string::npos) << LogText();
}

TEST_F(HttpLimitsTest, AHeadTooLargeIs431) {
  StartServer();
  RawConnection connection(Port());
  connection.Send("GET /healthz HTTP/1.1\r\nHost: t\r\nX-Big: " + std::string(20 * 1024, 'a') + "\r\n\r\n");
  std::string reply = connection.ReadUntilClosed();
  EXPECT_EQ(StatusOf(reply), 431) << reply.substr(0, 200);
  EXPECT_NE(reply.find("\"header_too_large\""), std::string::npos) << reply.substr(0, 400);
  EXPECT_EQ(Get("/healthz")->status, 200);
}

TEST_F(HttpLimitsTest, ABodyAwaitingContinueIsAskedForThenRead) {
  StartServer();
  const std::string body = R"({"record": [{"uid": "u", "ad_unit": "after-continue"}]})";
  RawConnection connection(Port());
  connection.Send(
      "POST /qb_report/ads_imp/top_on HTTP/1.1\r\nHost: t\r\nExpect: 100-continue\r\nConnection: close\r\n"
      "Content-Length: " +
      std::to_string(body.size()) + "\r\n\r\n");
  EXPECT_EQ(StatusOf(connection.ReadUntilClosed(1)), 100);
  connection.Send(body);
  EXPECT_EQ(StatusOf(connection.ReadUntilClosed()), 200);
  EXPECT_EQ(QueryInteger("SELECT count(*) FROM ad_impressions WHERE ad_unit = 'after-continue'"), 1);
}

TEST_F(HttpLimitsTest, BadBytesInAPathOrQueryAre400AndTheLogQuotesThemEscaped) {
  StartServer();
  for (const char* target : {"/geo/%ff%fe", "/geo/%zz", "/geo/a%00b", "/qb_auth/timestamp?country=%ff",
                             "/qb_auth/timestamp?country=%c0%af", "/qb_auth/timestamp?x=%1"}) {
    RawConnection connection(Port());
    connection.Send(std::string("GET ") + target + " HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n");
    std::string reply = connection.ReadUntilClosed();
    EXPECT_EQ(StatusOf(reply), 400) << target << ": " << reply.substr(0, 200);
    EXPECT_NE(reply.find("\"bad_request\""), std::string::npos) << target << ": " << reply;
  }
  RawConnection raw(Port());
  raw.Send("GET /geo/\xff\x1b[2J HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(StatusOf(raw.ReadUntilClosed()), 400);
  EXPECT_EQ(Get("/qb_auth/timestamp?country=%C3%A9")->status, 200) << "escaped UTF-8 is text";
  std::string log = LogText();
  for (char c : log)
    EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << "a raw byte " << int(static_cast<unsigned char>(c));
}

// Requests that arrive together, in one packet, are parsed from what the connection already
// read: each one is answered in turn, a body of either kind ending where its length or its last
// chunk says, and a head cut short is completed from the next bytes.
TEST_F(HttpLimitsTest, RequestsThatArriveTogetherAreAnsweredInTurn) {
  StartServer();
  std::string login = LoginBody("device-1").dump();
  std::string report = R"({"uid":"u","app_pkg":"p","app_id":"a","app_version":"1","platform":"Android",)"
                       R"("country":"US","timestamp_milli":"1"})";
  auto chunk = [](const std::string& text) {
    char size[16];
    std::snprintf(size, sizeof size, "%zx\r\n", text.size());
    return size + text + "\r\n";
  };
  std::string chunked = chunk(report.substr(0, 16)) + chunk(report.substr(16)) + "0\r\n\r\n";
  std::string together =
      "POST /qb_auth/auth_user HTTP/1.1\r\nHost: t\r\nContent-Length: " + std::to_string(login.size()) + "\r\n\r\n" +
      login + "POST /qb_report/activities/user_active HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n" +
      chunked + "GET /qb_auth/timestamp HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n";
  for (size_t cut : {together.size(), together.size() - 10}) {  // the last head whole, and cut short
    RawConnection connection(Port());
    ASSERT_TRUE(connection.Send(together.substr(0, cut)));
    if (cut < together.size()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      ASSERT_TRUE(connection.Send(together.substr(cut)));
    }
    std::string replies = connection.ReadUntilClosed();
    size_t first = replies.find("HTTP/1.1 200 OK");
    size_t second = replies.find("HTTP/1.1 200 OK", first + 1);
    size_t third = replies.find("HTTP/1.1 200 OK", second + 1);
    ASSERT_NE(third, std::string::npos) << replies;
    EXPECT_NE(replies.substr(first, second - first).find("\"meta\""), std::string::npos) << replies;
    EXPECT_NE(replies.substr(second, third - second).find("\"stored\""), std::string::npos) << replies;
    EXPECT_NE(replies.substr(third).find("timestamp_milli"), std::string::npos) << replies;
  }
}

TEST_F(HttpLimitsTest, EveryReplyCarriesTheRequestIdOfItsLogLine) {
  StartServer();
  httplib::Result first = Get("/qb_auth/timestamp");
  httplib::Result second = Get("/geo/203.0.113.7");
  ASSERT_TRUE(first && second);
  std::string id = first->get_header_value("X-Request-Id");
  EXPECT_FALSE(id.empty());
  EXPECT_NE(id, second->get_header_value("X-Request-Id"));
  // time, id, client, method, path, status, milliseconds
  std::regex line(".*Z " + id + " 127\\.0\\.0\\.1 GET /qb_auth/timestamp 200 [0-9.]+ ms");
  std::string log = LogText();
  bool found = false;
  for (size_t at = 0, end = 0; at < log.size(); at = end + 1) {
    end = log.find('\n', at);
    found = found || std::regex_match(log.substr(at, end - at), line);
  }
  EXPECT_TRUE(found) << log;
}

}  // namespace
}  // namespace servertest
