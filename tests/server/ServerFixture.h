// Fixtures of the server tests: temporary folders, the command-line cipher tool, a raw loopback
// connection, and ServerTest, which runs a trainer-server in this process on a free loopback
// port with its own database, its own settings file and a clock the test moves. StoreTest is
// ServerTest once per store: SQLite, and PostgreSQL on the process's test server (PgTestServer).
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "TrainerServer.h"

namespace servertest {

using Json = nlohmann::json;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& file, const std::string& text);
std::string ReadFile(const std::filesystem::path& file);

// The command-line tool's salted AES-256-CBC with MD5 derivation, Base64 on one line. An empty
// salt lets the tool pick one.
std::string OpensslDecrypt(const std::string& base64Text, const std::string& passphrase);
std::string OpensslEncrypt(const std::string& plaintext, const std::string& passphrase,
                           const std::string& saltHex = "");

// A plain TCP connection to a loopback port, for what an HTTP client will not send.
class RawConnection {
 public:
  explicit RawConnection(int port);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // False once the peer has closed or reset the connection.
  bool Send(const std::string& bytes);
  // What arrives until the peer closes or `seconds` pass without a byte.
  std::string ReadUntilClosed(double seconds = 5);
  // True when the peer has closed the connection (reads end) within `seconds`.
  bool ClosedByPeer(double seconds);

 private:
  int fd_ = -1;
};

// The program itself in a child process, its standard error in a file, so that a test can kill it
// at any moment (SIGKILL) and start it again on the same database.
class ServerProcess {
 public:
  ServerProcess() = default;
  ~ServerProcess();  // kills a child still running
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Starts IT_SERVER_BINARY with `arguments`, standard output and error into `logFile`.
  void Start(const std::vector<std::string>& arguments, const std::filesystem::path& logFile);
  // The port from the start-up line ("listening on HOST:PORT"), 0 when none came within `seconds`
  // or the program ended first.
  int WaitForPort(double seconds = 20);
  void Signal(int signal);
  // The exit status (or 128 + signal), -1 when it did not end within `seconds`.
  int Wait(double seconds = 20);
  bool Running() const { return pid_ > 0; }

 private:
  int pid_ = -1;
  std::filesystem::path log_;
};

// The first column of the first row of `sql` on the database file (a reader beside the server).
std::string QueryText(const std::filesystem::path& database, const std::string& sql);
int64_t QueryInteger(const std::filesystem::path& database, const std::string& sql);
// The first column of every row.
std::vector<std::string> QueryColumn(const std::filesystem::path& database, const std::string& sql);

// The status of an HTTP reply's first line ("HTTP/1.1 413 ..."), 0 without one.
int StatusOf(const std::string& rawReply);

// The test settings: a known pass phrase, a user-type rule, two geolocation networks.
Json TestSettings();
inline constexpr const char* kTestPassphrase = "test pass phrase";
inline constexpr int64_t kTestStartTime = 1'700'000'000'000;  // UTC ms the test clock starts at

// A login request body as the client builds it, for the given device.
Json LoginBody(const std::string& androidId);

struct LoginOutcome {
  int status = 0;
  std::string token;  // from "meta"
  Json data;          // the opened "data"
};

enum class StoreKind { Sqlite, Postgres };
inline void PrintTo(StoreKind kind, std::ostream* out) {
  *out << (kind == StoreKind::Sqlite ? "SQLite" : "PostgreSQL");
}
// "Sqlite", "Postgres": the suffix of a parameterised test's name.
std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info);

// A fresh database of the kind (a file in `dir`, or a database of the PostgreSQL test server):
// what --db takes. Empty, with the test skipped, when PostgreSQL cannot start here.
std::string NewDatabase(StoreKind kind, const TempDir& dir);
// The first column of the first row (or of every row) of `sql` on either kind of database.
std::string QueryText(const std::string& database, const std::string& sql);
int64_t QueryInteger(const std::string& database, const std::string& sql);
std::vector<std::string> QueryColumn(const std::string& database, const std::string& sql);

class ServerTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // Writes `settings` as the settings file and starts the server (the first request may follow).
  void StartServer(const Json& settings = TestSettings(), size_t threads = 8);
  void StopServer();
  // One more server on the same database and settings (started; its log in the same file), as a
  // second instance behind a load balancer.
  std::unique_ptr<TrainerServer> StartAnotherServer(size_t threads = 8);

  httplib::Result Post(const std::string& path, const std::string& body, const httplib::Headers& headers = {}) {
    return PostTo(Port(), path, body, headers);
  }
  httplib::Result PostTo(int port, const std::string& path, const std::string& body,
                         const httplib::Headers& headers = {});
  httplib::Result Get(const std::string& path) { return GetFrom(Port(), path); }
  httplib::Result GetFrom(int port, const std::string& path);
  // Logs the device in and opens the envelope with the test pass phrase.
  LoginOutcome Login(const Json& body) { return LoginAt(Port(), body); }
  LoginOutcome Login(const char* androidId) { return Login(LoginBody(androidId)); }
  LoginOutcome LoginAt(int port, const Json& body);

  int Port() const { return server_->Port(); }
  // The server's log lines so far.
  std::string LogText() const { return ReadFile(LogFile()); }
  std::filesystem::path LogFile() const { return dir_.path() / "server.log"; }
  std::filesystem::path DatabaseFile() const { return dir_.path() / "trainer.db"; }
  // What the server was started on: DatabaseFile(), or a PostgreSQL URI.
  const std::string& Database() const { return database_; }
  std::string QueryText(const std::string& sql) const { return servertest::QueryText(database_, sql); }
  int64_t QueryInteger(const std::string& sql) const { return servertest::QueryInteger(database_, sql); }
  // True when the database's files on disk hold `bytes` anywhere (after a checkpoint).
  bool StoredFilesContain(const std::string& bytes) const;
  std::filesystem::path SettingsFile() const { return dir_.path() / "settings.json"; }

  TrainerServerOptions ServerOptions(size_t threads);

  TempDir dir_;
  StoreKind storeKind_ = StoreKind::Sqlite;
  std::string database_;
  std::atomic<int64_t> now_{kTestStartTime};  // what the server's clock reads
  std::unique_ptr<TrainerServer> server_;
  int logFd_ = -1;
};

// ServerTest on each store: a suite derived from it runs with TEST_P and is instantiated with
// IT_STORE_TEST_SUITE(Suite).
class StoreTest : public ServerTest, public ::testing::WithParamInterface<StoreKind> {
 protected:
  StoreTest() { storeKind_ = GetParam(); }
};
#define IT_STORE_TEST_SUITE(suite) \
  INSTANTIATE_TEST_SUITE_P(Stores, suite, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreKindName)

// Reads the reply body as JSON (null when it is not JSON).
Json BodyOf(const httplib::Result& result);

}  // namespace servertest
