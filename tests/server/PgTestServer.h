// PgTestServer: a PostgreSQL server of the test process's own, for the tests that run the store on
// PostgreSQL: made with initdb in a temporary folder, listening on a free loopback port, started on
// first use and stopped when the process ends. The server refuses to run as root, so when the
// tests are root it runs as the "postgres" user, which owns its folder. Each test takes a fresh
// database of it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace servertest {

class PgTestServer {
 public:
  // The process's server, started when first asked for; nullptr when PostgreSQL cannot start
  // here (FailureReason() says why, for the test's skip message).
  static PgTestServer* Get();
  static const std::string& FailureReason();

  ~PgTestServer();
  PgTestServer(const PgTestServer&) = delete;
  PgTestServer& operator=(const PgTestServer&) = delete;

  // A new empty database; its libpq URI.
  std::string CreateDatabase();
  // Stops the server at once (as a crash would) or starts it again on the same port and data.
  void Kill();
  void Restart();

  int Port() const { return port_; }
  const std::filesystem::path& DataDir() const { return data_; }

 private:
  PgTestServer() = default;
  void Create();
  void Start();
  void StartOnPort();
  void WatchForAbort();
  // Runs one PostgreSQL program (as the server's user); false when it failed.
  bool RunProgram(const std::string& program, const std::string& arguments);

  std::filesystem::path root_;
  std::filesystem::path data_;
  int port_ = 0;
  bool running_ = false;
  int databases_ = 0;
};

// The first column of the first row of `sql` on the database (empty for NULL or no row).
std::string PgQueryText(const std::string& uri, const std::string& sql);
// The first column of every row.
std::vector<std::string> PgQueryColumn(const std::string& uri, const std::string& sql);

}  // namespace servertest
