/*
 * Builds both callback forms of login on the blocking Login, and picks the store for a database
 * string. LoginThen runs through the virtual LoginStaged, so a store that overrides the staged
 * form changes both.
 */
#include "TrainerStore.h"

#include "PostgresStore.h"
#include "SqliteStore.h"

void TrainerStore::LoginStaged(const LoginProfile& profile, const std::string& utype, const std::string& tokenHash,
                               int64_t now, int64_t expireTime, std::function<void(UserRecord)> committed,
                               std::function<void(std::exception_ptr)> durable) {
  std::optional<UserRecord> user;
  try {
    user = Login(profile, utype, tokenHash, now, expireTime);
  } catch (...) {
    return durable(std::current_exception());
  }
  // Called outside the try: an exception from this callback reaches the caller and is not reported
  // as a failed login.
  committed(std::move(*user));
  durable(nullptr);
}

void TrainerStore::LoginThen(const LoginProfile& profile, const std::string& utype, const std::string& tokenHash,
                             int64_t now, int64_t expireTime, std::function<void(UserResult)> done) {
  // The two callbacks share this slot. It can still be empty after a failure, so the result
  // rethrows before it would dereference it.
  auto user = std::make_shared<std::optional<UserRecord>>();
  LoginStaged(
      profile, utype, tokenHash, now, expireTime, [user](UserRecord committed) { user->emplace(std::move(committed)); },
      [user, done = std::move(done)](std::exception_ptr failure) {
        done([user, failure]() -> UserRecord {
          if (failure) std::rethrow_exception(failure);
          return **user;
        });
      });
}

bool IsPostgresUri(const std::string& database) {
  return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

std::unique_ptr<TrainerStore> OpenTrainerStore(const std::string& database, const StoreOptions& options) {
  if (IsPostgresUri(database)) return std::make_unique<PostgresStore>(database, options.poolSize);
  return std::make_unique<SqliteStore>(database);
}
