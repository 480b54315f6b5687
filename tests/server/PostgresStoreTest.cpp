// The PostgreSQL store's schema: servers starting together on a new database make it once, and a
// database of a newer server is refused rather than written.
#include <gtest/gtest.h>

#include <thread>

#include "PgSchema.h"
#include "TrainerStore.h"
#include "server/ServerFixture.h"

namespace servertest {
namespace {

TEST(PostgresStoreTest, ServersStartingTogetherOnANewDatabaseMakeTheSchemaOnce) {
  TempDir dir;
  std::string database = NewDatabase(StoreKind::Postgres, dir);
  if (database.empty()) return;  // skipped
  constexpr int kServers = 4;
  std::vector<std::string> failures(kServers);
  std::vector<std::thread> starts;
  for (int i = 0; i < kServers; ++i)
    starts.emplace_back([&, i] {
      try {
        OpenTrainerStore(database, StoreOptions{.poolSize = 1})->Ping();
      } catch (const std::exception& error) {
        failures[static_cast<size_t>(i)] = error.what();
      }
    });
  for (std::thread& start : starts) start.join();
  for (const std::string& failure : failures) EXPECT_EQ(failure, "");
  EXPECT_EQ(QueryInteger(database, "SELECT count(*) FROM schema_version"), PgSchema::LatestVersion());
}

TEST(PostgresStoreTest, ADatabaseOfANewerServerIsRefused) {
  TempDir dir;
  std::string database = NewDatabase(StoreKind::Postgres, dir);
  if (database.empty()) return;  // skipped
  OpenTrainerStore(database);
  QueryText(database,
            "INSERT INTO schema_version (version) VALUES (" + std::to_string(PgSchema::LatestVersion() + 1) + ")");
  EXPECT_THROW(OpenTrainerStore(database), TrainerStore::SchemaError);
}

}  // namespace
}  // namespace servertest
