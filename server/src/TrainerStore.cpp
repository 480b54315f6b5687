#include "TrainerStore.h"

#include "PostgresStore.h"
#include "SqliteStore.h"

void TrainerStore::LoginThen(const LoginProfile& profile, const std::string& utype, const std::string& tokenHash,
                             int64_t now, int64_t expireTime, std::function<void(UserResult)> done) {
  std::exception_ptr failure;
  std::optional<UserRecord> user;
  try {
    user = Login(profile, utype, tokenHash, now, expireTime);
  } catch (...) {
    failure = std::current_exception();
  }
  done([failure, user = std::move(user)]() -> UserRecord {
    if (failure) std::rethrow_exception(failure);
    return *user;
  });
}

void TrainerStore::LoginStaged(const LoginProfile& profile, const std::string& utype, const std::string& tokenHash,
                               int64_t now, int64_t expireTime, std::function<void(UserRecord)> committed,
                               std::function<void(std::exception_ptr)> durable) {
  LoginThen(profile, utype, tokenHash, now, expireTime,
            [committed = std::move(committed), durable = std::move(durable)](UserResult user) {
              std::optional<UserRecord> record;
              try {
                record = user();
              } catch (...) {
                return durable(std::current_exception());
              }
              committed(std::move(*record));
              durable(nullptr);
            });
}

bool IsPostgresUri(const std::string& database) {
  return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

std::unique_ptr<TrainerStore> OpenTrainerStore(const std::string& database, const StoreOptions& options) {
  if (IsPostgresUri(database)) return std::make_unique<PostgresStore>(database, options.poolSize);
  return std::make_unique<SqliteStore>(database);
}
