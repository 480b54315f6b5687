/*
 * Brings a database to the newest schema version and manages the monthly partitions of the report
 * tables. Upgrade runs the missing steps of kSteps in order under an advisory lock, recording each
 * in schema_version. Partitions are named after their parent and UTC month; CreateMonthPartitions
 * makes those names, and PartitionsBefore reads a partition's end back from the name alone, so the
 * two must agree on the format. What PartitionsBefore finds is what DropPartition takes, including
 * drops that were cut short. Times are milliseconds since the epoch.
 */
#include "PgSchema.h"

#include <algorithm>
#include <ctime>
#include <regex>

#include "TrainerStore.h"

namespace {

// Advisory lock keys of this server (any constant the operator's other programs do not use).
constexpr int64_t kUpgradeLock = 0x7452'6169'6e65'0001;
constexpr int64_t kPartitionLock = 0x7452'6169'6e65'0002;

// Each step takes the schema from the version before it to its own.
struct Step {
  int64_t version;
  const char* sql;
};

// Versions must ascend, because Upgrade runs the steps in array order and LatestVersion() takes
// the last one. A database that has recorded a version does not run that step again, so an edit to
// an existing step reaches only databases still below it; a change for all of them needs a new
// step.
constexpr Step kSteps[] = {
    {1, R"sql(
CREATE TABLE users (
  uid text PRIMARY KEY,
  rid text NOT NULL UNIQUE,
  device_id text NOT NULL UNIQUE,
  android_id text NOT NULL,
  idfv text NOT NULL,
  idfa text NOT NULL,
  gaid text NOT NULL,
  app_pkg text NOT NULL,
  app_id text NOT NULL,
  app_version text NOT NULL,
  platform text NOT NULL,
  device_country text NOT NULL,
  country text NOT NULL DEFAULT '',
  language text NOT NULL,
  timezone bigint NOT NULL,
  os_version text NOT NULL,
  device_model text NOT NULL,
  device_name text NOT NULL,
  resolution text NOT NULL,
  utype text NOT NULL,
  credential text NOT NULL DEFAULT '',
  access_token_hash text NOT NULL DEFAULT '',
  username text NOT NULL DEFAULT '',
  email text NOT NULL DEFAULT '',
  avatar text NOT NULL DEFAULT '',
  credits bigint NOT NULL DEFAULT 0,
  in_app_credits bigint NOT NULL DEFAULT 0,
  create_time bigint NOT NULL,
  update_time bigint NOT NULL
);
CREATE TABLE sessions (
  token_hash text PRIMARY KEY,
  uid text NOT NULL REFERENCES users(uid) ON DELETE CASCADE,
  create_time bigint NOT NULL,
  expire_time bigint NOT NULL,
  seq bigint GENERATED ALWAYS AS IDENTITY
);
CREATE INDEX sessions_of_user ON sessions(uid, create_time);
-- A unique key cannot span the partitions of a month-partitioned table: the digests that make
-- a report "already stored" live beside it, unpartitioned, and leave with retention.
CREATE TABLE impression_keys (record_hash text PRIMARY KEY, receive_time bigint NOT NULL);
CREATE INDEX impression_keys_by_time ON impression_keys(receive_time);
CREATE TABLE activity_keys (report_hash text PRIMARY KEY, receive_time bigint NOT NULL);
CREATE INDEX activity_keys_by_time ON activity_keys(receive_time);
CREATE TABLE ad_impressions (
  id bigint GENERATED ALWAYS AS IDENTITY,
  record_hash text NOT NULL,
  uid text,
  category text,
  ad_local_place text,
  ad_placement_id text,
  ad_platform text,
  ad_unit text,
  ad_message text,
  timestamp_milli text,
  record text NOT NULL,
  receive_time bigint NOT NULL
) PARTITION BY RANGE (receive_time);
CREATE TABLE user_activities (
  id bigint GENERATED ALWAYS AS IDENTITY,
  report_hash text NOT NULL,
  uid text,
  app_pkg text,
  app_id text,
  app_version text,
  platform text,
  country text,
  timestamp_milli text,
  receive_time bigint NOT NULL
) PARTITION BY RANGE (receive_time);
)sql"},
    // The operations page's figures.
    {2, R"sql(
CREATE INDEX users_by_create_time ON users(create_time);
CREATE INDEX users_by_utype ON users(utype);
CREATE INDEX sessions_by_create_time ON sessions(create_time, uid);
CREATE INDEX users_country_of_uid ON users(uid, country, device_country);
CREATE INDEX user_activities_by_time_uid ON user_activities(receive_time, uid);
CREATE INDEX ad_impressions_by_time_kind ON ad_impressions(receive_time, category, ad_local_place, ad_platform);
)sql"},
    // The operations page's figures of days that are over (OpsRollup).
    {3, R"sql(
CREATE TABLE ops_days (day bigint PRIMARY KEY);
CREATE TABLE ops_daily (
  day bigint NOT NULL,
  series integer NOT NULL,
  key text NOT NULL,
  value bigint NOT NULL,
  PRIMARY KEY (series, day, key)
);
CREATE TABLE ops_purged (day bigint PRIMARY KEY);
)sql"},
};

// Creates the version table first, so that a new database can be asked too: with no rows, coalesce
// gives 0 and every step is due. Applied steps each leave a row, and the highest counts.
int64_t CurrentVersion(PgConnection& connection) {
  connection.Execute("CREATE TABLE IF NOT EXISTS schema_version (version bigint NOT NULL)");
  PgResult found = connection.Execute("SELECT coalesce(max(version), 0) FROM schema_version");
  return found.Integer(0, 0);
}

// The step and its version row commit together, so a failed step leaves neither and is due again
// at the next start. The step's SQL must end with a semicolon, as the INSERT is appended directly.
void ApplyStep(PgConnection& connection, const Step& step) {
  connection.ExecuteTransaction(std::string(step.sql) + "INSERT INTO schema_version (version) VALUES (" +
                                std::to_string(step.version) + ")");
}

// "202311" for November 2023.
std::string MonthSuffix(int64_t time) {
  std::time_t seconds = static_cast<std::time_t>(time / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[16];
  std::strftime(text, sizeof text, "%Y%m", &utc);
  return text;
}

// Month 12 carries into the next year: (2023, 12) gives tm_year 123 + 1 = 124 and tm_mon 0, which
// is 1 January 2024. timegm reads the fields as UTC, so the server's time zone does not move the
// bounds.
int64_t MonthStartOf(int year, int month) {  // month 0-11, may be 12
  std::tm utc{};
  utc.tm_year = year - 1900 + month / 12;
  utc.tm_mon = month % 12;
  utc.tm_mday = 1;
  return static_cast<int64_t>(timegm(&utc)) * 1000;
}

}  // namespace

namespace PgSchema {

int64_t LatestVersion() { return std::end(kSteps)[-1].version; }

// The lock belongs to the database session, so a second server starting meanwhile waits here and
// then finds the steps already recorded. It outlasts the transactions of the single steps, which a
// transaction-level lock would not.
void Upgrade(PgConnection& connection) {
  connection.Execute("SELECT pg_advisory_lock(" + std::to_string(kUpgradeLock) + ")");
  try {
    int64_t found = CurrentVersion(connection);
    if (found > LatestVersion())
      throw TrainerStore::SchemaError("the PostgreSQL database has schema version " + std::to_string(found) +
                                      ", newer than this server's " + std::to_string(LatestVersion()));
    // Each step has its own transaction: a database at version 1 gets 2 and then 3, and keeps 2 if
    // 3 fails.
    for (const Step& step : kSteps)
      if (step.version > found) ApplyStep(connection, step);
  } catch (...) {
    connection.Close();  // which also ends the lock
    throw;
  }
  connection.Execute("SELECT pg_advisory_unlock(" + std::to_string(kUpgradeLock) + ")");
}

int64_t MonthStart(int64_t time) {
  std::time_t seconds = static_cast<std::time_t>(time / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return MonthStartOf(utc.tm_year + 1900, utc.tm_mon);
}

int64_t NextMonthStart(int64_t time) {
  std::time_t seconds = static_cast<std::time_t>(MonthStart(time) / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return MonthStartOf(utc.tm_year + 1900, utc.tm_mon + 1);
}

// The upper bound is exclusive, so neighbouring months meet without gap or overlap: November 2023
// runs from 1698796800000 to 1701388800000. Calling it again for the same month changes nothing.
void CreateMonthPartitions(PgConnection& connection, int64_t time) {
  std::string bounds =
      " FOR VALUES FROM (" + std::to_string(MonthStart(time)) + ") TO (" + std::to_string(NextMonthStart(time)) + ")";
  // This lock ends with the transaction, by commit or rollback, so it needs no unlock. It makes
  // concurrent callers create partitions one after the other.
  std::string sql = "SELECT pg_advisory_xact_lock(" + std::to_string(kPartitionLock) + ")";
  for (const char* table : kPartitionedTables)
    sql += "; CREATE TABLE IF NOT EXISTS " + connection.QuoteIdentifier(std::string(table) + "_p" + MonthSuffix(time)) +
           " PARTITION OF " + table + bounds;
  connection.ExecuteTransaction(sql);
}

// Returns the partitions whose whole month ended at or before cutoff, oldest first; a month that
// cutoff falls into is kept. The LEFT JOIN keeps detached tables, which have no pg_inherits row.
std::vector<Partition> PartitionsBefore(PgConnection& connection, int64_t cutoff) {
  // Tables of the partition names, attached or not: a drop cut short after its detach leaves a
  // detached table (or one still pending detach) for the next step to finish.
  PgResult found = connection.Execute(
      "SELECT c.relname, c.relispartition, coalesce(i.inhdetachpending, false) FROM pg_class c"
      " LEFT JOIN pg_inherits i ON i.inhrelid = c.oid WHERE c.relkind = 'r'"
      " AND c.relnamespace = current_schema()::regnamespace"
      " AND c.relname ~ '^(ad_impressions|user_activities)_p[0-9]{6}$'");
  static const std::regex kName("(ad_impressions|user_activities)_p([0-9]{4})([0-9]{2})");
  std::vector<Partition> partitions;
  for (int row = 0; row < found.Rows(); ++row) {
    std::string name = found.Text(row, 0);
    std::smatch parts;
    if (!std::regex_match(name, parts, kName)) continue;
    // For "_p202311" the 11 read as a 0-based month is December, so end is 1 December 2023;
    // "_p202312" passes 12 and gives 1 January 2024.
    int64_t end = MonthStartOf(std::stoi(parts[2]), std::stoi(parts[3]));  // month is 1-based: the next one's start
    if (end <= cutoff)
      partitions.push_back({name, parts[1], end, found.Text(row, 1) == "t", found.Text(row, 2) == "t"});
  }
  std::sort(partitions.begin(), partitions.end(), [](const Partition& a, const Partition& b) { return a.end < b.end; });
  return partitions;
}

void DropPartition(PgConnection& connection, const Partition& partition) {
  // Detached concurrently, inserts into the table's other partitions go on meanwhile; the
  // detached table is then dropped alone.
  std::string parent = connection.QuoteIdentifier(partition.parent);
  std::string table = connection.QuoteIdentifier(partition.table);
  // A detach that was already begun has to be finished with FINALIZE, so this case is tested
  // before the attached one. A table that is already detached goes straight to the drop.
  // PostgreSQL refuses DETACH CONCURRENTLY inside a transaction block, which is why these
  // statements go through Execute() one by one and not through ExecuteTransaction().
  if (partition.detachPending)
    connection.Execute("ALTER TABLE " + parent + " DETACH PARTITION " + table + " FINALIZE");
  else if (partition.attached)
    connection.Execute("ALTER TABLE " + parent + " DETACH PARTITION " + table + " CONCURRENTLY");
  connection.Execute("DROP TABLE IF EXISTS " + table);
}

}  // namespace PgSchema
