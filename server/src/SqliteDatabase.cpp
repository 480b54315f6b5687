#include "SqliteDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr int kBusyMilliseconds = 5000;

}  // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) : file_(file) {
  int result =
      sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (result != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(result);
    sqlite3_close(db_);
    throw Error("cannot open the database " + file.string() + ": " + message, result);
  }
  sqlite3_extended_result_codes(db_, 1);
  // The busy time-out comes first: switching a new file to WAL takes a lock that another server
  // starting on the same file at the same moment may hold.
  sqlite3_busy_timeout(db_, kBusyMilliseconds);
  try {
    // WAL keeps readers off the writer's back; FULL syncs the log at every commit, which is what
    // makes an acknowledged report durable.
    SwitchToWal(file);
    Execute("PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
  } catch (const Error& error) {
    statements_.clear();
    sqlite3_close(db_);
    throw Error("the database " + file.string() + ": " + error.what(), error.Code());
  } catch (...) {
    statements_.clear();
    sqlite3_close(db_);
    throw;
  }
}

// A new file becomes a WAL file under an exclusive lock, and SQLite reports a second server doing
// the same at that moment as busy without waiting: try again until the busy time-out is spent.
void SqliteDatabase::SwitchToWal(const std::filesystem::path& file) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyMilliseconds);
  for (;;) {
    try {
      SqliteStatement journal(db_, "PRAGMA journal_mode=WAL");
      if (!journal.Step() || journal.Text(0) != "wal")
        throw Error("the database " + file.string() + " refuses WAL mode", 0);
      return;
    } catch (const Error& error) {
      if ((error.Code() & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() > deadline) throw;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

SqliteDatabase::~SqliteDatabase() {
  statements_.clear();  // every statement must be finalised before the connection closes
  sqlite3_close(db_);
  if (logFd_ >= 0) ::close(logFd_);
}

void SqliteDatabase::Execute(std::string_view sql) {
  std::string text(sql);
  char* message = nullptr;
  int result = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
  if (result != SQLITE_OK) {
    std::string reason = message ? message : sqlite3_errstr(result);
    sqlite3_free(message);
    throw Error(reason, result);
  }
}

SqliteStatement& SqliteDatabase::Prepare(std::string_view sql) {
  auto found = statements_.find(sql);
  if (found == statements_.end())
    found = statements_.emplace(std::string(sql), std::make_unique<SqliteStatement>(db_, sql)).first;
  found->second->Reset();
  return *found->second;
}

void SqliteDatabase::ResetStatements() {
  for (auto& [sql, statement] : statements_) statement->Reset();
}

int64_t SqliteDatabase::Changes() const { return sqlite3_changes64(db_); }

void SqliteDatabase::DeferLogSync() { Execute("PRAGMA synchronous=NORMAL"); }

// The log stays the same file while this connection is open (SQLite removes it only when the
// last connection closes), so one descriptor serves; syncing any descriptor of a file syncs it.
void SqliteDatabase::SyncLog() {
  std::filesystem::path log = file_.string() + "-wal";
  if (logFd_ < 0) {
    logFd_ = ::open(log.c_str(), O_RDONLY | O_CLOEXEC);
    if (logFd_ < 0) {
      if (errno == ENOENT) return;  // nothing was ever written to it
      throw Error("cannot open the log " + log.string() + ": " + std::strerror(errno), SQLITE_IOERR);
    }
  }
  if (::fdatasync(logFd_) != 0)
    throw Error("cannot sync the log " + log.string() + ": " + std::strerror(errno), SQLITE_IOERR_FSYNC);
}

void SqliteDatabase::TakeOverCheckpoints() {
  // The hook replaces SQLite's automatic checkpoint; it runs after each commit, on its thread.
  sqlite3_wal_hook(
      db_,
      [](void* self, sqlite3*, const char*, int pages) {
        static_cast<SqliteDatabase*>(self)->logPages_ = pages;
        return SQLITE_OK;
      },
      this);
}

bool SqliteDatabase::Checkpoint() {
  int result = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (result == SQLITE_BUSY) return false;
  if (result != SQLITE_OK) throw Error("cannot checkpoint " + file_.string() + ": " + sqlite3_errmsg(db_), result);
  return true;
}
