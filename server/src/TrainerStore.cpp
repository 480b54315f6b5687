#include "TrainerStore.h"

#include "PostgresStore.h"
#include "SqliteStore.h"

bool IsPostgresUri(const std::string& database) {
  return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

std::unique_ptr<TrainerStore> OpenTrainerStore(const std::string& database, const StoreOptions& options) {
  if (IsPostgresUri(database)) return std::make_unique<PostgresStore>(database, options.poolSize);
  return std::make_unique<SqliteStore>(database);
}
