// PgSchema: the PostgreSQL tables of the store, created and upgraded by the server itself. The
// version is kept in the table schema_version; the upgrade runs under an advisory lock, so that
// several servers starting together on one database upgrade it once. The report tables are
// partitioned by month of receive time (UTC); a month's partitions are made when first needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PgConnection.h"

namespace PgSchema {

// The version this server writes.
int64_t LatestVersion();
// Brings the database to LatestVersion(). Throws TrainerStore::SchemaError for a newer one.
void Upgrade(PgConnection& connection);

// The report tables, partitioned by month.
inline constexpr const char* kPartitionedTables[] = {"ad_impressions", "user_activities"};

// UTC milliseconds of the start of the month holding `time`, and of the month after.
int64_t MonthStart(int64_t time);
int64_t NextMonthStart(int64_t time);
// Creates the partitions of the month holding `time`, when missing (under an advisory lock).
void CreateMonthPartitions(PgConnection& connection, int64_t time);
// A month's report table: its name, its partitioned table, the end of its month, and whether it
// is (still) attached, or half way through its detach.
struct Partition {
  std::string table;
  std::string parent;
  int64_t end = 0;
  bool attached = true;
  bool detachPending = false;
};
// The month tables wholly older than `cutoff`, oldest first.
std::vector<Partition> PartitionsBefore(PgConnection& connection, int64_t cutoff);
// Detaches the table without blocking inserts into the other months, then drops it.
void DropPartition(PgConnection& connection, const Partition& partition);

}  // namespace PgSchema
