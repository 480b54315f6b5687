/*
 * Runs a private PostgreSQL server for the test process and sends SQL to its databases. The first
 * call of Get() creates the data folder and then starts the server, in that order, and keeps
 * either the instance or the reason it failed; later calls return that same outcome. The port and
 * data folder stay fixed across Kill() and Restart(), so URIs from CreateDatabase() remain valid.
 * Cleanup has two paths: the destructor, and a background shell that waits for the process to
 * disappear. The query functions open a connection of their own for each call.
 */
#include "server/PgTestServer.h"

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace servertest {
namespace {

constexpr const char* kBinDir = "/usr/lib/postgresql/15/bin";
constexpr const char* kRunAs = "postgres";  // when the tests run as root

// Binding to port 0 lets the system pick a free port, which getsockname then reports. The socket
// is closed before returning, so the port is free but not reserved. Returns 0 when any step fails.
int FreeLoopbackPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  if (fd >= 0) close(fd);
  return port;
}

// The end of a program's log, for a message that outlives the folder.
std::string LogTail(const std::filesystem::path& file) {
  std::ifstream in(file);
  // The extra parentheses around the first argument keep this line from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.size() > 400 ? text.substr(text.size() - 400) : text;
}

std::string& Reason() {
  static std::string reason;
  return reason;
}

std::unique_ptr<PgTestServer>& Instance() {
  static std::unique_ptr<PgTestServer> instance;  // destroyed at exit: stops the server
  return instance;
}

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};

// Connects, runs one statement and hands the result to `read`. The result is cleared on return, so
// `read` must copy what it needs and not return pointers into it. Throws when the connection or
// the statement fails.
template <class Read>
auto Query(const std::string& uri, const std::string& sql, Read read) {
  PGconn* conn = PQconnectdb(uri.c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    // The text belongs to the connection, so it is copied before PQfinish frees it.
    std::string message = PQerrorMessage(conn);
    PQfinish(conn);
    throw std::runtime_error("cannot connect to the test database: " + message);
  }
  std::unique_ptr<PGresult, ResultDeleter> result(PQexec(conn, sql.c_str()));
  // PQexec can return null, for which PQresultStatus reports a fatal error, so that case ends in
  // the throw below as well.
  ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
    std::string message = PQerrorMessage(conn);
    PQfinish(conn);
    throw std::runtime_error(message + ": " + sql);
  }
  auto value = read(result.get());
  PQfinish(conn);
  return value;
}

}  // namespace

PgTestServer* PgTestServer::Get() {
  static bool tried = false;
  if (!tried) {
    // Set before the attempt, so a failed start is not repeated for every test that asks.
    tried = true;
    // The constructor is private, which rules out make_unique. If Create() or Start() throws, this
    // pointer still destroys the object and removes its folder.
    std::unique_ptr<PgTestServer> server(new PgTestServer());
    try {
      server->Create();
      server->Start();
      Instance() = std::move(server);
    } catch (const std::exception& error) {
      Reason() = std::string("PostgreSQL cannot start here, its cases are skipped: ") + error.what();
    }
  }
  return Instance().get();
}

const std::string& PgTestServer::FailureReason() { return Reason(); }

PgTestServer::~PgTestServer() {
  // -w waits until the server is down, so it no longer writes into the folder that is removed
  // next.
  if (running_) RunProgram("pg_ctl", "-D " + data_.string() + " -m immediate -w stop");
  // The overload with an error code does not throw for a file it cannot remove, which matters in a
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

bool PgTestServer::RunProgram(const std::string& program, const std::string& arguments) {
  std::string command = std::string(kBinDir) + "/" + program + " " + arguments;
  if (geteuid() == 0) command = std::string("runuser -u ") + kRunAs + " -- " + command;
  // The redirection belongs to the outer shell, so programs.log is written with the rights of the
  // test process even when the program runs as another user. The arguments pass through the shell
  // too, so callers must quote them where needed.
  return std::system((command + " >>" + (root_ / "programs.log").string() + " 2>&1").c_str()) == 0;
}

void PgTestServer::Create() {
  if (!std::filesystem::exists(std::string(kBinDir) + "/initdb"))
    throw std::runtime_error("no initdb in " + std::string(kBinDir));
  std::string pattern = (std::filesystem::temp_directory_path() / "trainer-pg-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs the string's own writable buffer.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  root_ = pattern;
  data_ = root_ / "data";
  if (geteuid() == 0) {
    passwd* user = getpwnam(kRunAs);
    if (!user) throw std::runtime_error(std::string("running as root and there is no user ") + kRunAs);
    // mkdtemp makes the folder accessible to its owner only, so without the change of owner initdb
    // could not create the data folder in it.
    if (chown(root_.c_str(), user->pw_uid, user->pw_gid) != 0)
      throw std::runtime_error("cannot hand over " + root_.string());
  }
  // Trust on loopback only (the server listens nowhere else); no sync: a test database need not
  // survive the machine, only the server's own crash, which the written WAL covers.
  if (!RunProgram("initdb",
                  "-D " + data_.string() + " -A trust -U trainer -E UTF8 --locale=C --no-sync --no-instructions"))
    throw std::runtime_error("initdb failed: " + LogTail(root_ / "programs.log"));
}

void PgTestServer::Start() {
  // A free port may be taken by someone else before the server binds it: then another one.
  for (int attempt = 0; attempt < 3 && !running_; ++attempt) {
    port_ = FreeLoopbackPort();
    StartOnPort();
  }
  if (!running_) throw std::runtime_error("pg_ctl start failed: " + LogTail(root_ / "server.log"));
  WatchForAbort();
}

void PgTestServer::WatchForAbort() {
  // A test process that dies without its destructors (an abort, a kill) would leave the server
  // running: a watcher stops it and removes the folder once this process is gone.
  std::string stop = std::string(kBinDir) + "/pg_ctl -D " + data_.string() + " -m immediate -w stop";
  if (geteuid() == 0) stop = std::string("runuser -u ") + kRunAs + " -- " + stop;
  // kill -0 sends no signal and only tests whether the process exists, here once a second. The
  // final & lets std::system return at once, and the redirections keep the watcher from holding
  // the tests' output open.
  std::string watcher = "(while kill -0 " + std::to_string(getpid()) + " 2>/dev/null; do sleep 1; done; " + stop +
                        "; rm -rf " + root_.string() + ") >/dev/null 2>&1 </dev/null &";
  int started = std::system(watcher.c_str());  // a failure leaves only the destructor to stop it
  (void)started;
}

void PgTestServer::StartOnPort() {
  // The socket folder is set to root_, which the server's user owns, so the server needs no access
  // to a system-wide one.
  std::string options = "-p " + std::to_string(port_) +
                        " -c listen_addresses=127.0.0.1 -c unix_socket_directories=" + root_.string() +
                        " -c fsync=off -c max_connections=200";
  // -w with -t 30 waits up to 30 seconds for the server to accept connections. The inner quotes
  // keep all server options together as the single value of -o.
  running_ = RunProgram("pg_ctl", "-D " + data_.string() + " -l " + (root_ / "server.log").string() +
                                      " -w -t 30 -o \"" + options + "\" start");
}

std::string PgTestServer::CreateDatabase() {
  // The process id and a counter make the name unique, such as test_4242_1 and then test_4242_2.
  // The statement is sent to the "postgres" database, which initdb always creates.
  std::string name = "test_" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
  std::string base = "postgresql://trainer@127.0.0.1:" + std::to_string(port_) + "/";
  PgQueryText(base + "postgres", "CREATE DATABASE " + name);
  return base + name;
}

void PgTestServer::Kill() {
  RunProgram("pg_ctl", "-D " + data_.string() + " -m immediate -w stop");
  // Keeps the destructor from stopping a server that is already down, and lets Restart() go
  // straight to the start.
  running_ = false;
}

void PgTestServer::Restart() {
  if (running_) Kill();
  // Calls StartOnPort() and not Start(), which would pick a new port, leaving every URI handed out
  // so far pointing at the old one, and would launch a second watcher.
  StartOnPort();
}

std::string PgQueryText(const std::string& uri, const std::string& sql) {
  return Query(uri, sql, [](PGresult* result) {
    return PQntuples(result) > 0 && !PQgetisnull(result, 0, 0) ? std::string(PQgetvalue(result, 0, 0)) : std::string();
  });
}

std::vector<std::string> PgQueryColumn(const std::string& uri, const std::string& sql) {
  return Query(uri, sql, [](PGresult* result) {
    std::vector<std::string> rows;
    // A NULL comes back from PQgetvalue as an empty string, so it cannot be told from empty text,
    // but its row still counts.
    for (int row = 0; row < PQntuples(result); ++row) rows.emplace_back(PQgetvalue(result, row, 0));
    return rows;
  });
}

}  // namespace servertest
