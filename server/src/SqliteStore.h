// SqliteStore: TrainerStore in one SQLite file, the embedded default. Every call runs on the
// store's one writer (CommitQueue) and returns once its changes are on disk. The file and its
// log files are created readable by their owner only.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "CommitQueue.h"
#include "OpsRollup.h"
#include "TrainerStore.h"

class SqliteStore : public TrainerStore {
 public:
  // Reports removed per retention step: a short transaction that requests wait behind at most.
  static constexpr int64_t kPurgeBatch = 500;

  // Opens or creates the file (and its tables). Throws SqliteDatabase::Error or SchemaError.
  explicit SqliteStore(const std::filesystem::path& file);

  UserRecord Login(const LoginProfile& profile, const std::string& utype, const std::string& tokenHash, int64_t now,
                   int64_t expireTime) override;
  std::optional<UserRecord> LinkAccount(const std::string& uid, const std::string& tokenHash,
                                        const std::string& credential, const std::string& accessTokenHash,
                                        int64_t now) override;
  bool SetCountry(const std::string& uid, const std::string& country, int64_t now) override;
  StoreOutcome StoreImpressions(const std::vector<ImpressionReport>& records, int64_t now) override;
  StoreOutcome StoreActivity(const ActiveReport& report, int64_t now) override;
  int64_t PurgeReportsBefore(int64_t cutoff) override;
  void Ping() override;
  // `committed` runs on the queue's sync thread just before the sync that makes the login durable.
  void LoginStaged(const LoginProfile& profile, const std::string& utype, const std::string& tokenHash, int64_t now,
                   int64_t expireTime, std::function<void(UserRecord)> committed,
                   std::function<void(std::exception_ptr)> durable) override;
  bool LoginThenWaits() const override { return false; }
  OpsFigures ReadOpsFigures(int64_t from, int64_t to) override;
  int64_t DatabaseBytes() override;
  // Reads on the reader's connection; the days found missing are kept by the writer after.
  OpsFigures ReadOpsFiguresAt(int64_t from, int64_t to, int64_t now) override;

 private:
  std::unique_ptr<CommitQueue> queue_;
  // The operations page reads on a connection of its own (WAL lets it read beside the writer).
  std::filesystem::path file_;
  std::mutex readerMutex_;
  std::unique_ptr<SqliteDatabase> reader_;
  int64_t ReaderDatabaseBytes();  // under readerMutex_
  // `read` through one read transaction of the reader, with the database's size.
  OpsFigures ReadOpsSnapshot(const std::function<OpsFigures(const OpsRollup::Select&)>& read);
};
