// TrainerStore: the server's data, whichever database holds it: users (found by device), session
// token digests with their expiry, and the active-user and ad-impression reports. Thread-safe;
// every call blocks its caller until its changes are committed (a reply sent after it is durable).
// Times are UTC milliseconds, given by the caller. Failures of the database throw StoreError.
// OpenTrainerStore picks the implementation: SqliteStore (a file) or PostgresStore (a libpq URI).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "OpsFigures.h"
#include "StoreError.h"
#include "StoreRecords.h"

class TrainerStore {
 public:
  // A database written by a newer server, with a schema this one does not know.
  class SchemaError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // How many sessions of one user stay valid: the newest ones; older ones are dropped at login.
  static constexpr int64_t kSessionsKeptPerUser = 8;

  virtual ~TrainerStore() = default;

  // --- users and sessions
  // The user of the profile's device, created when new, with its profile and type refreshed, and
  // a new session (the token's digest) valid until `expireTime`.
  virtual UserRecord Login(const LoginProfile& profile, const std::string& utype, const std::string& tokenHash,
                           int64_t now, int64_t expireTime) = 0;
  // The user `uid` when `tokenHash` is a live session of that user (else nothing), after storing
  // the linked account's credential and the digest of its access token.
  virtual std::optional<UserRecord> LinkAccount(const std::string& uid, const std::string& tokenHash,
                                                const std::string& credential, const std::string& accessTokenHash,
                                                int64_t now) = 0;
  // Stores the country of a user; false when there is no such user.
  virtual bool SetCountry(const std::string& uid, const std::string& country, int64_t now) = 0;

  // --- reports (a report identical to a stored one is not stored again)
  virtual StoreOutcome StoreImpressions(const std::vector<ImpressionReport>& records, int64_t now) = 0;
  virtual StoreOutcome StoreActivity(const ActiveReport& report, int64_t now) = 0;
  // One step of report retention: removes at most a small batch of reports received before
  // `cutoff` and returns how many went (0: nothing older is left). Short, so requests go on
  // between steps; the caller repeats it.
  virtual int64_t PurgeReportsBefore(int64_t cutoff) = 0;

  // A round trip to the database: throws StoreError when it cannot be used.
  virtual void Ping() = 0;

  // --- without waiting
  // The user of Login, or its failure rethrown, when called.
  using UserResult = std::function<UserRecord()>;
  // Login without blocking the caller where the store can, in two steps, so that a reply can be
  // made while the change is made durable: `committed` gets the user once the change is
  // committed, maybe before it is on disk (nothing of the reply may be sent yet); `durable`
  // follows, with null once it is on disk, or with the failure, which also comes alone when the
  // login failed. Both on whatever thread finished the step, and only to hand it on. This default
  // runs Login on the calling thread and tells both at its end.
  virtual void LoginStaged(const LoginProfile& profile, const std::string& utype, const std::string& tokenHash,
                           int64_t now, int64_t expireTime, std::function<void(UserRecord)> committed,
                           std::function<void(std::exception_ptr)> durable);
  // LoginStaged in one step: `done` gets the result once the change is on disk.
  void LoginThen(const LoginProfile& profile, const std::string& utype, const std::string& tokenHash, int64_t now,
                 int64_t expireTime, std::function<void(UserResult)> done);
  // Whether LoginStaged blocks its caller until the commit (then it belongs off the I/O threads).
  virtual bool LoginThenWaits() const { return true; }

  // --- the operations page: the figures of [from, to) (UTC milliseconds) and the database's
  // size. Read beside the writes, never in their way.
  virtual OpsFigures ReadOpsFigures(int64_t from, int64_t to) = 0;
  // The database's size in bytes, cheaply (for the metrics).
  virtual int64_t DatabaseBytes() = 0;
  // The same figures at `now`: the days that are over read from the store's rollup (OpsRollup),
  // and kept there the first time they are asked for; the rest counted as ReadOpsFigures does.
  virtual OpsFigures ReadOpsFiguresAt(int64_t from, int64_t to, int64_t now) = 0;
};

// How a store is opened.
struct StoreOptions {
  size_t poolSize = 8;  // PostgreSQL: connections kept open
};

// True for a libpq connection URI ("postgresql://…" or "postgres://…").
bool IsPostgresUri(const std::string& database);
// A PostgreSQL store for a libpq URI, else an SQLite store on that file (created when missing).
// Creates or upgrades the schema. Throws StoreError or TrainerStore::SchemaError.
std::unique_ptr<TrainerStore> OpenTrainerStore(const std::string& database, const StoreOptions& options = {});
