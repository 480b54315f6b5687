// trainer-server's start and stop as an operator sees them: servers started together on one new
// database all come up, failures name the address or file and the reason, a signal drains the
// requests in hand, and the log can be JSON.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <thread>

#include "server/ServerFixture.h"

namespace servertest {
namespace {

std::vector<std::string> Arguments(const TempDir& dir, std::vector<std::string> more = {}) {
  std::vector<std::string> arguments{"--listen", "127.0.0.1:0",
                                     "--db",     (dir.path() / "trainer.db").string(),
                                     "--config", (dir.path() / "settings.json").string()};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

TEST(StartupTest, ServersStartedTogetherOnANewDatabaseAllComeUp) {
  for (int round = 0; round < 5; ++round) {
    TempDir dir;
    WriteFile(dir.path() / "settings.json", TestSettings().dump());
    ServerProcess first, second;
    first.Start(Arguments(dir), dir.path() / "first.log");
    second.Start(Arguments(dir), dir.path() / "second.log");
    EXPECT_NE(first.WaitForPort(), 0) << ReadFile(dir.path() / "first.log");
    EXPECT_NE(second.WaitForPort(), 0) << ReadFile(dir.path() / "second.log");
  }
}

TEST(StartupTest, FailuresNameTheAddressOrFileAndTheReason) {
  TempDir dir;
  WriteFile(dir.path() / "settings.json", TestSettings().dump());
  WriteFile(dir.path() / "trainer.db", std::string(8192, 'x'));  // a file that is no database
  ServerProcess notADatabase;
  notADatabase.Start(Arguments(dir), dir.path() / "out");
  EXPECT_EQ(notADatabase.Wait(), 1);
  std::string out = ReadFile(dir.path() / "out");
  EXPECT_NE(out.find((dir.path() / "trainer.db").string()), std::string::npos) << out;
  EXPECT_NE(out.find("not a database"), std::string::npos) << out;

  ServerProcess first;  // holds a port
  first.Start({"--listen", "127.0.0.1:0", "--db", (dir.path() / "first.db").string()}, dir.path() / "first.log");
  int port = first.WaitForPort();
  ASSERT_NE(port, 0) << ReadFile(dir.path() / "first.log");
  std::string busy = "127.0.0.1:" + std::to_string(port);
  ServerProcess onABusyPort;
  onABusyPort.Start({"--listen", busy, "--db", (dir.path() / "fresh.db").string()}, dir.path() / "out");
  EXPECT_EQ(onABusyPort.Wait(), 1);
  out = ReadFile(dir.path() / "out");
  EXPECT_NE(out.find("cannot listen on " + busy + ": "), std::string::npos) << out;
  EXPECT_NE(out.find("in use"), std::string::npos) << out;
}

TEST(StartupTest, ACommandLineMistakeIsOneLineAndTheHelpReadsAsProse) {
  TempDir dir;
  ServerProcess mistaken;
  mistaken.Start({"--threads", "many"}, dir.path() / "out");
  EXPECT_EQ(mistaken.Wait(), 2);
  std::string out = ReadFile(dir.path() / "out");
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  EXPECT_NE(out.find("run with --help for the options"), std::string::npos) << out;

  ServerProcess help;
  help.Start({"--help"}, dir.path() / "help");
  EXPECT_EQ(help.Wait(), 0);
  std::string text = ReadFile(dir.path() / "help");
  for (const char* named : {"--listen HOST:PORT", "--db FILE", "--threads N", "--log-format FORMAT", "default"})
    EXPECT_NE(text.find(named), std::string::npos) << named;
  for (const char* machinery : {"TEXT", " INT", "UINT", "ENUM", ":{"})
    EXPECT_EQ(text.find(machinery), std::string::npos) << machinery;
}

TEST(StartupTest, SigtermLetsTheRequestInHandFinishThenExitsWithOneLine) {
  TempDir dir;
  WriteFile(dir.path() / "settings.json", TestSettings().dump());
  ServerProcess server;
  server.Start(Arguments(dir, {"--log-format", "json"}), dir.path() / "server.log");
  int port = server.WaitForPort();
  ASSERT_NE(port, 0) << ReadFile(dir.path() / "server.log");
  RawConnection idle(port);  // kept alive after a reply: closed by the drain, not waited for
  idle.Send("GET /healthz HTTP/1.1\r\nHost: t\r\n\r\n");
  RawConnection inHand(port);
  const std::string body = R"({"record": [{"uid": "u", "ad_unit": "drained"}]})";
  inHand.Send("POST /qb_report/ads_imp/top_on HTTP/1.1\r\nHost: t\r\nContent-Length: " + std::to_string(body.size()) +
              "\r\n\r\n" + body.substr(0, 10));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  auto signalled = std::chrono::steady_clock::now();
  server.Signal(SIGTERM);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  RawConnection late(port);
  EXPECT_FALSE(late.IsOpen() && late.Send("GET /healthz HTTP/1.1\r\n\r\n") && !late.ClosedByPeer(2))
      << "a connection after the signal is served";
  inHand.Send(body.substr(10));
  std::string reply = inHand.ReadUntilClosed();
  EXPECT_EQ(StatusOf(reply), 200) << reply;
  EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply;
  EXPECT_EQ(server.Wait(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(8)) << "the idle connection held it";

  std::string log = ReadFile(dir.path() / "server.log");
  int stopLines = 0;
  bool reportLogged = false;
  for (size_t at = 0, end = 0; at < log.size(); at = end + 1) {
    end = log.find('\n', at);
    Json line = Json::parse(log.substr(at, end - at), nullptr, false);
    ASSERT_TRUE(line.is_object()) << log.substr(at, end - at);
    stopLines += line.value("message", "").starts_with("stopped");
    reportLogged |= line.value("path", "") == "/qb_report/ads_imp/top_on" && line.value("status", 0) == 200 &&
                    line["ms"].is_number() && !line.value("request_id", "").empty() &&
                    line.value("client", "") == "127.0.0.1" && line.value("method", "") == "POST";
  }
  EXPECT_EQ(stopLines, 1) << log;
  EXPECT_TRUE(reportLogged) << log;
  EXPECT_EQ(QueryInteger(dir.path() / "trainer.db", "SELECT count(*) FROM ad_impressions WHERE ad_unit = 'drained'"),
            1);
}

}  // namespace
}  // namespace servertest
