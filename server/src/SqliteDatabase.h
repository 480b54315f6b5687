// SqliteDatabase: one SQLite connection in WAL mode with synchronous=FULL, so that a committed
// transaction survives a crash of the program or of the machine (or, after DeferLogSync, once
// SyncLog returned). Keeps its prepared statements
// for reuse. Not thread-safe: the connection belongs to one thread (the store's writer).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "SqliteStatement.h"
#include "StoreError.h"

struct sqlite3;

class SqliteDatabase {
 public:
  // Any failure of SQLite: opening, preparing, stepping, committing.
  class Error : public StoreError {
   public:
    Error(const std::string& message, int code) : StoreError(message), code_(code) {}
    int Code() const { return code_; }

   private:
    int code_;
  };

  // Opens (or creates) the file and sets the journal and sync modes.
  explicit SqliteDatabase(const std::filesystem::path& file);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Runs SQL without parameters (schema, pragmas), statement by statement.
  void Execute(std::string_view sql);
  // The kept statement of this text, prepared on first use, reset and with no parameters bound.
  SqliteStatement& Prepare(std::string_view sql);
  // Resets every kept statement, so that none keeps a read open across a commit.
  void ResetStatements();
  // Rows changed by the last INSERT, UPDATE or DELETE.
  int64_t Changes() const;

  // Commits that leave the log's sync to SyncLog (synchronous=NORMAL: a commit is still atomic
  // and the file consistent after a crash, but durable only once the log is synced).
  void DeferLogSync();
  // Syncs the write-ahead log to disk: every transaction committed before the call is durable
  // once it returns. Touches only the log file, so it may run on another thread than the
  // connection's, while the connection goes on.
  void SyncLog();

  // Leaves checkpoints to Checkpoint instead of SQLite's own, which makes the commit that filled
  // 1000 pages of log copy them into the file and sync it, holding that commit.
  void TakeOverCheckpoints();
  // Pages in the log after this connection's last commit.
  int64_t LogPages() const { return logPages_; }
  // Copies the log into the database file as far as no reader still needs it, syncing both
  // (SQLite's passive checkpoint); false when another connection's checkpoint runs.
  bool Checkpoint();
  const std::filesystem::path& File() const { return file_; }

 private:
  void SwitchToWal(const std::filesystem::path& file);

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  int logFd_ = -1;  // the -wal file, opened at the first SyncLog
  int64_t logPages_ = 0;
  std::map<std::string, std::unique_ptr<SqliteStatement>, std::less<>> statements_;
};
