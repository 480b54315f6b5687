/*
 * Gives the server tests their surroundings: files, a cipher tool to compare with, raw sockets, a
 * child process, and database queries that work on both stores. ServerTest ties these together by
 * creating a database, writing the settings file and starting a server in this process, which the
 * request helpers then reach over loopback. The database outlives a stop, so a test can start the
 * server again on the same data. Queries go around the server straight to the database, so they
 * show what was really stored.
 */
#include "server/ServerFixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "PassphraseCipher.h"
#include "TrainerStore.h"
#include "server/PgTestServer.h"

namespace servertest {

TempDir::TempDir() {
  // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string and
  // holds the real folder name afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "trainer-server-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The overload with an error code does not throw for file errors, which a destructor must not
  // let out.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

// A file that cannot be opened gives an empty string, not an error. StoredFilesContain relies on
// this when there is no write-ahead log file.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace {

// Runs a shell command, returning its standard output; throws on a non-zero exit.
std::string Run(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string output;
  std::array<char, 4096> buffer{};
  // Reads to the end before pclose; otherwise a command with much output could fail on a closed
  // pipe.
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  int status = pclose(pipe);
  // The exit code only has a meaning after a normal exit, so that is tested first; a command ended
  // by a signal fails as well.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("failed: " + command);
  return output;
}

// Nothing is special to the shell inside single quotes except the quote itself, which is written
// by closing, escaping and reopening: it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Builds the command without running it. The input goes through a file in the caller's folder, so
// that folder must live until Run has returned.
std::string OpensslCommand(const TempDir& dir, const std::string& passphrase, const std::string& input) {
  WriteFile(dir.path() / "in", input);
  // Its warning about the old key derivation (the one the client uses) stays out of the output.
  return "openssl enc -aes-256-cbc -md md5 -a -A -pass " + ShellQuoted("pass:" + passphrase) + " -in " +
         (dir.path() / "in").string() + " 2>" + (dir.path() / "err").string();
}

}  // namespace

std::string OpensslDecrypt(const std::string& base64Text, const std::string& passphrase) {
  TempDir dir;
  // The option lands after the redirection of standard error; the shell allows redirections
  // between arguments, so the tool still receives it.
  return Run(OpensslCommand(dir, passphrase, base64Text) + " -d");
}

// A given salt makes the output repeatable, so it can be compared with a fixed text.
std::string OpensslEncrypt(const std::string& plaintext, const std::string& passphrase, const std::string& saltHex) {
  TempDir dir;
  return Run(OpensslCommand(dir, passphrase, plaintext) + (saltHex.empty() ? "" : " -S " + saltHex));
}

RawConnection::RawConnection(int port) {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A failed connect leaves fd_ at -1, which IsOpen reports and which keeps the destructor from
  // closing the descriptor twice.
  if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd_);
    fd_ = -1;
  }
}

RawConnection::~RawConnection() {
  if (fd_ >= 0) close(fd_);
}

bool RawConnection::Send(const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // connection into an error return; without it SIGPIPE would end the whole test program.
    ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

std::string RawConnection::ReadUntilClosed(double seconds) {
  std::string received;
  char buffer[4096];
  for (;;) {
    pollfd wait{fd_, POLLIN, 0};
    // The time limit starts anew with each chunk, so the whole call can last longer than
    // `seconds`. A timeout and a close both return what has arrived so far.
    if (poll(&wait, 1, static_cast<int>(seconds * 1000)) <= 0) return received;
    ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) return received;
    received.append(buffer, static_cast<size_t>(n));
  }
}

bool RawConnection::ClosedByPeer(double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  char buffer[4096];
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd wait{fd_, POLLIN, 0};
    // Waits in slices of 50 ms so that the deadline is checked even when nothing arrives.
    if (poll(&wait, 1, 50) <= 0) continue;
    ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    // Zero means an orderly close and a negative result an error such as a reset; both count as
    // closed. Bytes that arrive before that are thrown away.
    if (n <= 0) return true;
  }
  return false;
}

ServerProcess::~ServerProcess() {
  // The test for a positive pid matters: kill with -1 would signal every process this user may
  // signal. waitpid then collects the child, so no zombie stays behind.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void ServerProcess::Start(const std::vector<std::string>& arguments, const std::filesystem::path& logFile) {
  log_ = logFile;
  std::vector<std::string> argv{IT_SERVER_BINARY};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers;
  // The pointers refer into argv's strings, so they are taken only once argv is complete; adding
  // to it later could move the strings. execv needs the null pointer at the end.
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  int out = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) throw std::runtime_error("cannot write " + logFile.string());
  pid_ = fork();
  if (pid_ == 0) {  // only async-signal-safe calls between fork and exec
    // The descriptor itself closes on exec, but the copies made by dup2 do not inherit that flag,
    // so output and error stay open in the program.
    dup2(out, 1);
    dup2(out, 2);
    execv(pointers[0], pointers.data());
    // Reached only when execv failed. _exit skips the exit handlers and buffers copied from the
    // test program.
    _exit(127);
  }
  // Closed before the fork result is checked, so the descriptor is released on both paths.
  close(out);
  if (pid_ < 0) throw std::runtime_error("cannot start " + argv[0]);
}

int ServerProcess::WaitForPort(double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    std::string text = ReadFile(log_);
    size_t at = text.find("listening on ");
    if (at != std::string::npos) {
      size_t end = text.find(' ', at + 13);
      std::string address = text.substr(at + 13, end - at - 13);
      return std::atoi(address.substr(address.rfind(':') + 1).c_str());
    }
    int status = 0;
    // The log is read before this check, so a port already written when the log was read is still
    // returned if the program has ended. Clearing pid_ keeps later calls from signalling a number
    // the system may have given to another process.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return 0;
}

void ServerProcess::Signal(int signal) {
  if (pid_ > 0) kill(pid_, signal);
}

// A child killed by SIGKILL (9) gives 137. When WaitForPort has already collected the child, pid_
// is -1 and this returns -1 at once.
int ServerProcess::Wait(double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return -1;
}

namespace {

// Opens the file, runs one statement through `read` and closes again. `read` must return its own
// copy of the data, since SQLite's column pointers end with the statement.
template <class Read>
auto Query(const std::filesystem::path& database, const std::string& sql, Read read) {
  sqlite3* db = nullptr;
  // Without the create flag a wrong path is an error and not a new, empty database. SQLite usually
  // hands out a handle even when opening fails, so it is closed in that case too.
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("cannot open " + database.string());
  }
  // The server may hold a lock on the same file; wait up to five seconds for it instead of failing
  // at once.
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    // Copied before the close, because the message belongs to the connection.
    std::string message = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw std::runtime_error(message + ": " + sql);
  }
  auto value = read(statement);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

}  // namespace

std::string QueryText(const std::filesystem::path& database, const std::string& sql) {
  return Query(database, sql, [](sqlite3_stmt* statement) {
    // No row, a NULL and an empty text all come back as an empty string.
    const unsigned char* text = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_text(statement, 0) : nullptr;
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
  });
}

int64_t QueryInteger(const std::filesystem::path& database, const std::string& sql) {
  return Query(database, sql, [](sqlite3_stmt* statement) -> int64_t {
    // Gives -1 without a row; a NULL in the row reads as 0.
    return sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
  });
}

std::vector<std::string> QueryColumn(const std::filesystem::path& database, const std::string& sql) {
  return Query(database, sql, [](sqlite3_stmt* statement) {
    std::vector<std::string> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      // A NULL becomes an empty string, so the result still has one entry per row.
      rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    return rows;
  });
}

std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

// For SQLite this only names the path. After a skip the caller goes on running, so it has to check
// for an empty result and return.
std::string NewDatabase(StoreKind kind, const TempDir& dir) {
  if (kind == StoreKind::Sqlite) return (dir.path() / "trainer.db").string();
  PgTestServer* server = PgTestServer::Get();
  if (!server) {
    // GTEST_SKIP contains a return without a value, which does not fit a function returning a
    // string; the lambda gives it a void function to return from.
    [] { GTEST_SKIP() << PgTestServer::FailureReason(); }();
    return {};
  }
  return server->CreateDatabase();
}

std::string QueryText(const std::string& database, const std::string& sql) {
  if (IsPostgresUri(database)) return PgQueryText(database, sql);
  // The explicit path selects the overload for files; passing the string itself would call this
  // function again without end.
  return QueryText(std::filesystem::path(database), sql);
}

int64_t QueryInteger(const std::string& database, const std::string& sql) {
  if (!IsPostgresUri(database)) return QueryInteger(std::filesystem::path(database), sql);
  std::string text = PgQueryText(database, sql);
  // Empty text becomes -1, as for a SQLite query without a row.
  return text.empty() ? -1 : std::stoll(text);
}

std::vector<std::string> QueryColumn(const std::string& database, const std::string& sql) {
  if (IsPostgresUri(database)) return PgQueryColumn(database, sql);
  return QueryColumn(std::filesystem::path(database), sql);
}

int StatusOf(const std::string& rawReply) {
  // Twelve characters are the least that hold a status: in "HTTP/1.1 413" the three digits start
  // at position 9.
  if (rawReply.rfind("HTTP/1.", 0) != 0 || rawReply.size() < 12) return 0;
  return std::atoi(rawReply.substr(9, 3).c_str());
}

// The pass phrase in here must stay equal to kTestPassphrase, or LoginAt cannot open the replies.
// Both networks are ranges reserved for documentation.
Json TestSettings() {
  return Json::parse(R"({
    "secret_key": "test pass phrase",
    "session_ttl_seconds": 3600,
    "max_body_bytes": 65536,
    "config": {
      "custom_config": {"interstitial_switch": {"switch_control": 1, "time_interval": 60,
        "shop_close": {"interval": 3, "switch_control": 1},
        "milestone_close": {"interval": 2, "switch_control": 0},
        "reward_close": {"interval": 4, "switch_control": 1}}},
      "video_config": {"all_placement_id": "v0000000000001"},
      "interstitial_config": {"all_placement_id": "i0000000000001"},
      "banner_config": {"all_placement_id": "b0000000000001"}
    },
    "user_type": {"default": "u_money", "rules": [
      {"utype": "u_dev", "android_id": ["dev-device"]},
      {"utype": "u_lady", "country": ["JP", "KR"], "language": ["ja", "ko"]}
    ]},
    "geolocation": {"default_country": "ZZ", "networks": [
      {"network": "203.0.113.0/24", "countryCode": "JP", "country": "Japan"},
      {"network": "2001:db8::/32", "countryCode": "DE"}
    ]}
  })");
}

// Only android_id and the idfv made from it vary with the argument; two devices are alike in
// everything else.
Json LoginBody(const std::string& androidId) {
  return Json{{"app_pkg", "com.example.idletrainer"},
              {"app_id", "trainer-app"},
              {"app_version", "1.0.0"},
              {"idfa", nullptr},
              {"idfv", "idfv-" + androidId},
              {"country", "US"},
              {"platform", "Android"},
              {"language", "en"},
              {"timezone", -3},
              {"mcc_mnc", ""},
              {"carrier", ""},
              {"os_version", "Android OS 13"},
              {"device_model", "Trainer Phone"},
              {"device_name", "phone"},
              {"resolution", "1080x1920"},
              {"uid", ""},
              {"gaid", "gaid-1"},
              {"android_id", androidId}};
}

Json BodyOf(const httplib::Result& result) {
  if (!result) return nullptr;
  // The last argument turns exceptions off, so a body that is not JSON comes back as a discarded
  // value, which is changed to null for the caller.
  Json body = Json::parse(result->body, nullptr, false);
  return body.is_discarded() ? Json(nullptr) : body;
}

void ServerTest::TearDown() { StopServer(); }

void ServerTest::StartServer(const Json& settings, size_t threads) {
  // Created only on the first start: a test that stops and starts the server again finds its
  // earlier data.
  if (database_.empty()) database_ = NewDatabase(storeKind_, dir_);
  // server_ is still empty after a skip, so Port() and the request helpers must not be used then.
  if (database_.empty()) return;  // skipped
  WriteFile(SettingsFile(), settings.dump(2));
  // Appending keeps the log lines from before a restart, so LogText covers the whole test.
  if (logFd_ < 0) logFd_ = open(LogFile().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  server_ = std::make_unique<TrainerServer>(ServerOptions(threads));
  server_->Start();
}

// Needs an earlier StartServer, which makes the database, the settings file and the log
// descriptor. The caller owns the result and should destroy it before StopServer closes that
// descriptor.
std::unique_ptr<TrainerServer> ServerTest::StartAnotherServer(size_t threads) {
  auto server = std::make_unique<TrainerServer>(ServerOptions(threads));
  server->Start();
  return server;
}

TrainerServerOptions ServerTest::ServerOptions(size_t threads) {
  TrainerServerOptions options;
  // Port 0 lets the system pick a free port, so tests can run side by side; Port() tells which one
  // it was.
  options.port = 0;
  options.database = database_;
  options.config = SettingsFile();
  options.threads = threads;
  options.logFd = logFd_;
  // Reads the fixture's atomic clock at each call, so a test can move the time while server
  // threads run. It captures the fixture, which therefore has to outlive the server.
  options.clock = [this] { return now_.load(); };
  return options;
}

void ServerTest::StopServer() {
  // The server goes first because it writes to the log descriptor. Setting that to -1 makes a
  // second stop harmless and lets the next start open the log again.
  server_.reset();
  if (logFd_ >= 0) close(logFd_);
  logFd_ = -1;
}

bool ServerTest::StoredFilesContain(const std::string& bytes) const {
  std::vector<std::filesystem::path> files;
  if (storeKind_ == StoreKind::Sqlite) {
    // Recent commits may be only in the write-ahead log, so it is searched beside the main file.
    files = {DatabaseFile(), DatabaseFile().string() + "-wal"};
  } else {
    PgQueryText(database_, "CHECKPOINT");  // the tables' pages written out of the server's memory
    // All files under the server's data folder are searched, not just those of this database, so
    // the bytes looked for should be unique to the test.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PgTestServer::Get()->DataDir()))
      if (entry.is_regular_file()) files.push_back(entry.path());
  }
  for (const std::filesystem::path& file : files)
    if (ReadFile(file).find(bytes) != std::string::npos) return true;
  return false;
}

httplib::Result ServerTest::PostTo(int port, const std::string& path, const std::string& body,
                                   const httplib::Headers& headers) {
  // A new client for each request means a connection of its own, so calls from several threads
  // share nothing here.
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(5);
  client.set_read_timeout(10);
  client.set_tcp_nodelay(true);
  return client.Post(path.c_str(), headers, body, "application/json");
}

httplib::Result ServerTest::GetFrom(int port, const std::string& path) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(5);
  client.set_read_timeout(10);
  return client.Get(path.c_str());
}

// Without a reply the status stays 0; with any status but 200 only the status is set. After a 200,
// a missing member throws and so fails the test.
LoginOutcome ServerTest::LoginAt(int port, const Json& body) {
  LoginOutcome outcome;
  httplib::Result result = PostTo(port, "/qb_auth/auth_user", body.dump());
  if (!result) return outcome;
  outcome.status = result->status;
  if (result->status != 200) return outcome;
  Json envelope = Json::parse(result->body);
  // "meta" and "data" are each encrypted JSON texts inside the JSON reply, so they are decrypted
  // and parsed separately.
  Json meta = Json::parse(PassphraseCipher::Decrypt(envelope.at("meta").get<std::string>(), kTestPassphrase));
  outcome.token = meta.at("session_token").get<std::string>();
  outcome.data = Json::parse(PassphraseCipher::Decrypt(envelope.at("data").get<std::string>(), kTestPassphrase));
  return outcome;
}

}  // namespace servertest
