// TrainerStore: the server's data in one SQLite file: users (found by device), session token
// digests with their expiry, and the active-user and ad-impression reports. Thread-safe: every
// call runs on the store's one writer (CommitQueue) and returns once its changes are on disk.
// Times are UTC milliseconds, given by the caller.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommitQueue.h"
#include "StoreRecords.h"

class TrainerStore {
 public:
  // A file written by a newer server, with tables this one does not know.
  class SchemaError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // How many sessions of one user stay valid: the newest ones; older ones are dropped at login.
  static constexpr int64_t kSessionsKeptPerUser = 8;

  // Opens or creates the file (and its tables). Throws SqliteDatabase::Error or SchemaError.
  explicit TrainerStore(const std::filesystem::path& file);

  // --- users and sessions
  // The user of the profile's device, created when new, with its profile and type refreshed, and
  // a new session (the token's digest) valid until `expireTime`.
  UserRecord Login(const LoginProfile& profile, const std::string& utype, const std::string& tokenHash, int64_t now,
                   int64_t expireTime);
  // The user `uid` when `tokenHash` is a live session of that user (else nothing), after storing
  // the linked account's credential and the digest of its access token.
  std::optional<UserRecord> LinkAccount(const std::string& uid, const std::string& tokenHash,
                                        const std::string& credential, const std::string& accessTokenHash, int64_t now);
  // Stores the country of a user; false when there is no such user.
  bool SetCountry(const std::string& uid, const std::string& country, int64_t now);

  // --- reports (a report identical to a stored one is not stored again)
  StoreOutcome StoreImpressions(const std::vector<ImpressionReport>& records, int64_t now);
  StoreOutcome StoreActivity(const ActiveReport& report, int64_t now);

  // A round trip through the writer: throws when the database cannot be used.
  void Ping();

 private:
  std::unique_ptr<CommitQueue> queue_;
};
