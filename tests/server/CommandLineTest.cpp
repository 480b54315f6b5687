// trainer-server as an operator meets it: its options, its refusals, a run and a clean stop.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/ServerFixture.h"

namespace servertest {
namespace {

struct Outcome {
  int status;
  std::string output;
};

Outcome RunServer(const std::vector<std::string>& arguments) {
  TempDir dir;
  ServerProcess server;
  server.Start(arguments, dir.path() / "output");
  int status = server.Wait();
  return {status, ReadFile(dir.path() / "output")};
}

TEST(CommandLineTest, HelpAndVersionAnswerAndExit) {
  Outcome help = RunServer({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--listen", "--db", "--config", "--threads", "--version"})
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  Outcome version = RunServer({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "trainer-server " IT_SERVER_VERSION_TEXT "\n");
}

TEST(CommandLineTest, RefusalsNameTheirCause) {
  TempDir dir;
  WriteFile(dir.path() / "bad.json", R"({"session_ttl_seconds": "forever"})");
  WriteFile(dir.path() / "a-file", "");
  std::string db = (dir.path() / "trainer.db").string();
  std::string dbInsideAFile = (dir.path() / "a-file" / "trainer.db").string();
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string named;
  };
  std::vector<Case> cases = {
      {{"--no-such-option"}, 2, "--no-such-option"},
      {{"--listen", "8765"}, 2, "--listen"},
      {{"--listen", "127.0.0.1:99999"}, 2, "--listen"},
      {{"--threads", "1"}, 2, "--threads"},
      {{"--db", db, "--config", "/nonexistent/settings.json"}, 1, "/nonexistent/settings.json"},
      {{"--db", db, "--config", (dir.path() / "bad.json").string()}, 1, "session_ttl_seconds"},
      {{"--listen", "127.0.0.1:0", "--db", dbInsideAFile}, 1, dbInsideAFile},
      // Port 1 of loopback: nothing listens there.
      {{"--listen", "127.0.0.1:0", "--db", "postgresql://trainer@127.0.0.1:1/none"}, 1, "cannot connect to PostgreSQL"},
  };
  // A port another program listens on.
  int taken = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(taken, 1), 0);
  getsockname(taken, reinterpret_cast<sockaddr*>(&address), &size);
  std::string busy = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  cases.push_back({{"--listen", busy, "--db", db}, 1, busy});

  for (const Case& c : cases) {
    Outcome outcome = RunServer(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << c.arguments.front() << ": " << outcome.output;
    EXPECT_NE(outcome.output.find(c.named), std::string::npos) << outcome.output;
  }
  close(taken);
}

TEST(CommandLineTest, ServesLogsEachRequestWithoutSecretsAndStopsOnSigterm) {
  TempDir dir;
  std::filesystem::path log = dir.path() / "server.log";
  WriteFile(dir.path() / "settings.json", TestSettings().dump());
  ServerProcess server;
  server.Start({"--listen", "127.0.0.1:0", "--db", (dir.path() / "trainer.db").string(), "--config",
                (dir.path() / "settings.json").string()},
               log);
  int port = server.WaitForPort();
  ASSERT_NE(port, 0) << ReadFile(log);

  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(10);
  httplib::Result login = client.Post("/qb_auth/auth_user", LoginBody("secret-device").dump(), "application/json");
  ASSERT_TRUE(login);
  ASSERT_EQ(login->status, 200);
  httplib::Result link =
      client.Post("/qb_auth/auth_co", {{"Authorization", "Bearer not-a-real-token-4711"}},
                  R"({"uid": "u", "credential": "facebook", "access_token": "tok"})", "application/json");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->status, 401);
  EXPECT_EQ(client.Get("/qb_auth/timestamp?app_id=trainer-app&app_pkg=p&country=US")->status, 200);

  server.Signal(SIGTERM);
  EXPECT_EQ(server.Wait(), 0) << "a clean stop";
  std::string text = ReadFile(log);
  EXPECT_NE(text.find(" POST /qb_auth/auth_user 200 "), std::string::npos) << text;
  EXPECT_NE(text.find(" POST /qb_auth/auth_co 401 "), std::string::npos) << text;
  EXPECT_NE(text.find(" GET /qb_auth/timestamp 200 "), std::string::npos) << text;
  EXPECT_NE(text.find(" ms\n"), std::string::npos) << text;
  for (const char* secret : {"secret-device", "not-a-real-token-4711", "app_pkg", "Bearer"})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in the log:\n" << text;
}

}  // namespace
}  // namespace servertest
