// PostgresStore: TrainerStore on a PostgreSQL database, which several servers may share. Each
// call is one statement (a transaction of its own, committed with synchronous commit before the
// call returns) on a connection of the pool, retried after a transient failure. Users are
// upserted by device, so concurrent first logins of one device on two servers give one uid.
#pragma once

#include <mutex>
#include <set>
#include <string>

#include "OpsRollup.h"
#include "PgPool.h"
#include "TrainerStore.h"

class PostgresStore : public TrainerStore {
 public:
  static constexpr int64_t kPurgeBatch = 500;  // report digests removed per retention step

  // Connects and creates or upgrades the schema. Throws PgError or SchemaError.
  PostgresStore(const std::string& uri, size_t poolSize);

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
  OpsFigures ReadOpsFigures(int64_t from, int64_t to) override;
  int64_t DatabaseBytes() override;
  OpsFigures ReadOpsFiguresAt(int64_t from, int64_t to, int64_t now) override;

  // --- bulk copy (the migrate command): rows as a JSON array of objects named by column.
  // Each returns how many rows were new; rows already there (same key) are left as they are.
  int64_t ImportUsers(const std::string& rowsJson);
  int64_t ImportSessions(const std::string& rowsJson);
  // Rows with "receive_time"; makes the month partitions they need.
  int64_t ImportImpressions(const std::string& rowsJson, const std::set<int64_t>& months);
  int64_t ImportActivities(const std::string& rowsJson, const std::set<int64_t>& months);
  // How many users the database holds.
  int64_t CountUsers();
  // Rows of past days were written (each import above does it): the operations page's kept
  // days are counted again when next asked for.
  void ForgetOpsDays();

 private:
  // Makes the report partitions of the month holding `time` once per server run.
  void EnsurePartitions(int64_t time);
  // `read` inside one read-only snapshot on one connection, with the database's size.
  OpsFigures ReadOpsSnapshot(const std::function<OpsFigures(const OpsRollup::Select&)>& read);

  PgPool pool_;
  std::mutex monthsMutex_;
  std::set<int64_t> months_;  // month starts whose partitions are known to exist
};
