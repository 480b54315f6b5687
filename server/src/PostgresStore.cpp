/*
 * Keeps users, sessions and reports in PostgreSQL through SQL statements whose numbered parameters
 * each method adds in the same order. A report is stored once: its digest is claimed in a key
 * table, and the row goes into the month's partition only when that claim was new.
 * EnsurePartitions has to run before a report insert, and months_, shared between threads under
 * monthsMutex_, spares asking the database again for a month already made. Operations figures are
 * read in one read-only snapshot, and days found missing are written back after it; imports change
 * past days, so they end by forgetting the kept ones.
 */
#include "PostgresStore.h"

#include <nlohmann/json.hpp>

#include "PgSchema.h"
#include "TokenUtils.h"

namespace {

// The order is a contract with ReadUser, which reads by position: a column added or moved here
// must change there too. The country set by SetCountry wins; while it is empty, the one the device
// reported at login is given.
#define IT_USER_COLUMNS                                                                                    \
  "uid, rid, utype, credential, app_pkg, app_id, CASE WHEN country = '' THEN device_country ELSE country " \
  "END, platform, email, username, avatar, credits, in_app_credits, create_time, update_time"

// The user by device, created or refreshed in one statement (two servers may log one new device
// in at once: the unique device_id makes one of them update what the other inserted), with the
// new session, and the user's sessions past the newest ones dropped. The statement's snapshot
// does not see the session it adds, so the newest kSessionsKeptPerUser - 1 others stay beside it.
constexpr PgStatement kLogin{"login", R"sql(
WITH u AS (
  INSERT INTO users (uid, rid, device_id, android_id, idfv, idfa, gaid, app_pkg, app_id, app_version, platform,
                     device_country, language, timezone, os_version, device_model, device_name, resolution, utype,
                     create_time, update_time)
  VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14::bigint, $15, $16, $17, $18, $19,
          $20::bigint, $20::bigint)
  ON CONFLICT (device_id) DO UPDATE SET
    android_id = EXCLUDED.android_id, idfv = EXCLUDED.idfv, idfa = EXCLUDED.idfa, gaid = EXCLUDED.gaid,
    app_pkg = EXCLUDED.app_pkg, app_id = EXCLUDED.app_id, app_version = EXCLUDED.app_version,
    platform = EXCLUDED.platform, device_country = EXCLUDED.device_country, language = EXCLUDED.language,
    timezone = EXCLUDED.timezone, os_version = EXCLUDED.os_version, device_model = EXCLUDED.device_model,
    device_name = EXCLUDED.device_name, resolution = EXCLUDED.resolution, utype = EXCLUDED.utype,
    update_time = EXCLUDED.update_time
  RETURNING )sql" IT_USER_COLUMNS R"sql(),
s AS (
  INSERT INTO sessions (token_hash, uid, create_time, expire_time)
  SELECT $21, uid, $20::bigint, $22::bigint FROM u ON CONFLICT (token_hash) DO NOTHING),
d AS (
  DELETE FROM sessions WHERE uid = (SELECT uid FROM u) AND (expire_time <= $20::bigint OR token_hash NOT IN
    (SELECT token_hash FROM sessions WHERE uid = (SELECT uid FROM u) ORDER BY create_time DESC, seq DESC
     LIMIT $23::bigint)))
SELECT * FROM u)sql"};

// The session check and the update are one statement, so a session cannot run out between them. A
// session with expire_time equal to now already counts as expired. When the check fails no row is
// updated and none is returned.
constexpr PgStatement kLinkAccount{
    "link_account",
    "UPDATE users SET credential = $3, access_token_hash = $4, update_time = $5::bigint WHERE uid = $1 AND EXISTS"
    " (SELECT 1 FROM sessions WHERE token_hash = $2 AND uid = $1 AND expire_time > $5::bigint)"
    " RETURNING " IT_USER_COLUMNS};

// Login refreshes device_country but leaves this column alone, so a country set here survives
// later logins.
constexpr PgStatement kSetCountry{"set_country",
                                  "UPDATE users SET country = $2, update_time = $3::bigint WHERE uid = $1"};

// The batch arrives as one JSON parameter; a record whose digest is already a key is not stored.
constexpr PgStatement kStoreImpressions{"store_impressions", R"sql(
WITH r AS (
  SELECT * FROM json_to_recordset($1::json) AS r(record_hash text, uid text, category text, ad_local_place text,
    ad_placement_id text, ad_platform text, ad_unit text, ad_message text, timestamp_milli text, record text)),
k AS (
  INSERT INTO impression_keys (record_hash, receive_time) SELECT DISTINCT record_hash, $2::bigint FROM r
  ON CONFLICT DO NOTHING RETURNING record_hash),
i AS (
  INSERT INTO ad_impressions (record_hash, uid, category, ad_local_place, ad_placement_id, ad_platform, ad_unit,
                              ad_message, timestamp_milli, record, receive_time)
  SELECT DISTINCT ON (r.record_hash) r.record_hash, r.uid, r.category, r.ad_local_place, r.ad_placement_id,
         r.ad_platform, r.ad_unit, r.ad_message, r.timestamp_milli, r.record, $2::bigint
  FROM r JOIN k USING (record_hash) RETURNING 1)
SELECT count(*) FROM i)sql"};

// A digest already in activity_keys makes k empty; the second insert then selects from nothing and
// the count is 0. Both inserts are one statement, so a key is never kept without its report.
constexpr PgStatement kStoreActivity{"store_activity", R"sql(
WITH k AS (
  INSERT INTO activity_keys (report_hash, receive_time) VALUES ($1, $9::bigint)
  ON CONFLICT DO NOTHING RETURNING report_hash),
i AS (
  INSERT INTO user_activities (report_hash, uid, app_pkg, app_id, app_version, platform, country, timestamp_milli,
                               receive_time)
  SELECT report_hash, $2::text, $3::text, $4::text, $5::text, $6::text, $7::text, $8::text, $9::bigint FROM k
  RETURNING 1)
SELECT count(*) FROM i)sql"};

// PostgreSQL's DELETE takes no LIMIT, so the subquery picks the batch. Only keys go here; the
// reports themselves leave with their month's partition. Once its key is gone, the same report
// sent again is stored as new.
constexpr PgStatement kPurgeImpressionKeys{
    "purge_impression_keys",
    "DELETE FROM impression_keys WHERE record_hash IN"
    " (SELECT record_hash FROM impression_keys WHERE receive_time < $1::bigint LIMIT $2::bigint)"};
constexpr PgStatement kPurgeActivityKeys{
    "purge_activity_keys",
    "DELETE FROM activity_keys WHERE report_hash IN"
    " (SELECT report_hash FROM activity_keys WHERE receive_time < $1::bigint LIMIT $2::bigint)"};

// Fields are matched to the columns of users by name, and a column the JSON leaves out is written
// as NULL, not as its default. The conflict clause names no column, so a clash on any unique key
// skips the row.
constexpr PgStatement kImportUsers{
    "import_users",
    "INSERT INTO users SELECT * FROM json_populate_recordset(NULL::users, $1::json) ON CONFLICT DO NOTHING"};
// A session of a user the copy skipped (its device was already there under another uid) goes too.
constexpr PgStatement kImportSessions{"import_sessions", R"sql(
INSERT INTO sessions (token_hash, uid, create_time, expire_time)
SELECT r.token_hash, r.uid, r.create_time, r.expire_time FROM json_populate_recordset(NULL::sessions, $1::json) AS r
WHERE EXISTS (SELECT 1 FROM users WHERE users.uid = r.uid) ORDER BY r.create_time
ON CONFLICT DO NOTHING)sql"};
// Works like kStoreImpressions, except that each row brings its own receive_time, which decides
// the month partition it goes to. DISTINCT ON is needed because one batch may hold the same digest
// twice, while the join with k would let both through.
constexpr PgStatement kImportImpressions{"import_impressions", R"sql(
WITH r AS (SELECT * FROM json_populate_recordset(NULL::ad_impressions, $1::json)),
k AS (
  INSERT INTO impression_keys (record_hash, receive_time) SELECT DISTINCT ON (record_hash) record_hash, receive_time
  FROM r ON CONFLICT DO NOTHING RETURNING record_hash),
i AS (
  INSERT INTO ad_impressions (record_hash, uid, category, ad_local_place, ad_placement_id, ad_platform, ad_unit,
                              ad_message, timestamp_milli, record, receive_time)
  SELECT DISTINCT ON (r.record_hash) r.record_hash, r.uid, r.category, r.ad_local_place, r.ad_placement_id,
         r.ad_platform, r.ad_unit, r.ad_message, r.timestamp_milli, r.record, r.receive_time
  FROM r JOIN k USING (record_hash) RETURNING 1)
SELECT count(*) FROM i)sql"};
// The same two steps as for impressions, with report_hash as the digest: claim the keys, then
// insert one row for each key newly claimed.
constexpr PgStatement kImportActivities{"import_activities", R"sql(
WITH r AS (SELECT * FROM json_populate_recordset(NULL::user_activities, $1::json)),
k AS (
  INSERT INTO activity_keys (report_hash, receive_time) SELECT DISTINCT ON (report_hash) report_hash, receive_time
  FROM r ON CONFLICT DO NOTHING RETURNING report_hash),
i AS (
  INSERT INTO user_activities (report_hash, uid, app_pkg, app_id, app_version, platform, country, timestamp_milli,
                               receive_time)
  SELECT DISTINCT ON (r.report_hash) r.report_hash, r.uid, r.app_pkg, r.app_id, r.app_version, r.platform,
         r.country, r.timestamp_milli, r.receive_time
  FROM r JOIN k USING (report_hash) RETURNING 1)
SELECT count(*) FROM i)sql"};

// The days a read found missing, with their counts; counts only of the days this statement
// added (another server may have kept a day first).
constexpr PgStatement kKeepOpsDays{"keep_ops_days", R"sql(
WITH d AS (
  INSERT INTO ops_days (day) SELECT value::bigint FROM json_array_elements_text($1::json)
  ON CONFLICT DO NOTHING RETURNING day)
INSERT INTO ops_daily (day, series, key, value)
SELECT r.day, r.series, r.key, r.value FROM json_to_recordset($2::json) AS r(day bigint, series integer, key text,
  value bigint) JOIN d USING (day)
ON CONFLICT DO NOTHING)sql"};
// The SQL belongs to OpsRollup; its one parameter is the last purged day, given by
// PurgeReportsBefore.
constexpr PgStatement kNoteOpsPurge{"note_ops_purge", OpsRollup::kNotePurge};

#undef IT_USER_COLUMNS

// Reads row 0 without checking that it exists, so the caller must know there is one. Login's
// upsert returns a row whether it inserted or updated; LinkAccount tests the row count first.
UserRecord ReadUser(const PgResult& row) {
  UserRecord user;
  user.uid = row.Text(0, 0);
  user.rid = row.Text(0, 1);
  user.utype = row.Text(0, 2);
  user.credential = row.Text(0, 3);
  user.app_pkg = row.Text(0, 4);
  user.app_id = row.Text(0, 5);
  user.country = row.Text(0, 6);
  user.platform = row.Text(0, 7);
  user.email = row.Text(0, 8);
  user.username = row.Text(0, 9);
  user.avatar = row.Text(0, 10);
  user.credits = row.Integer(0, 11);
  user.in_app_credits = row.Integer(0, 12);
  user.create_time = row.Integer(0, 13);
  user.update_time = row.Integer(0, 14);
  return user;
}

// An absent value becomes JSON null and so SQL NULL, which keeps it distinct from a text that was
// sent empty.
nlohmann::json OptionalJson(const std::optional<std::string>& text) { return text ? nlohmann::json(*text) : nullptr; }

// The keys must be spelled as in the column list of json_to_recordset in kStoreImpressions: a name
// that does not match raises no error there, the column just comes out NULL.
std::string ImpressionRows(const std::vector<ImpressionReport>& records) {
  nlohmann::json rows = nlohmann::json::array();
  for (const ImpressionReport& record : records)
    rows.push_back({{"record_hash", record.record_hash},
                    {"uid", OptionalJson(record.uid)},
                    {"category", OptionalJson(record.category)},
                    {"ad_local_place", OptionalJson(record.ad_local_place)},
                    {"ad_placement_id", OptionalJson(record.ad_placement_id)},
                    {"ad_platform", OptionalJson(record.ad_platform)},
                    {"ad_unit", OptionalJson(record.ad_unit)},
                    {"ad_message", OptionalJson(record.ad_message)},
                    {"timestamp_milli", OptionalJson(record.timestamp_milli)},
                    {"record", record.record_json}});
  // dump() throws on text that is not valid UTF-8, so one such field fails the whole batch before
  // anything is sent.
  return rows.dump();
}

// For statements that end in SELECT count(*). Their inserts sit in WITH clauses, so the number of
// rows added is the value selected, not the statement's own row count.
int64_t RunCount(PgPool& pool, const PgStatement& statement, const PgParams& params) {
  return pool.Run([&](PgConnection& connection) { return connection.Run(statement, params).Integer(0, 0); });
}

// For plain INSERT, UPDATE and DELETE statements, where the statement's row count is the answer.
int64_t RunAffected(PgPool& pool, const PgStatement& statement, const PgParams& params) {
  return pool.Run([&](PgConnection& connection) { return connection.Run(statement, params).Affected(); });
}

}  // namespace

// An exception from the upgrade leaves the constructor, so no store object ever works on a schema
// that was not brought up to date.
PostgresStore::PostgresStore(const std::string& uri, size_t poolSize) : pool_(uri, poolSize) {
  pool_.Run([](PgConnection& connection) { PgSchema::Upgrade(connection); });
}

UserRecord PostgresStore::Login(const LoginProfile& profile, const std::string& utype, const std::string& tokenHash,
                                int64_t now, int64_t expireTime) {
  // Built outside the lambda, so that a retried run sends the same uid, rid and token hash again.
  PgParams params;
  // The new uid and rid count only when the device is inserted. For a known device the conflict
  // branch does not set them, and RETURNING gives back the stored ones.
  params.Add(TokenUtils::RandomHex(16)).Add(TokenUtils::RandomHex(8)).Add(profile.device_id);
  params.Add(profile.android_id).Add(profile.idfv).Add(profile.idfa).Add(profile.gaid);
  params.Add(profile.app_pkg).Add(profile.app_id).Add(profile.app_version).Add(profile.platform);
  params.Add(profile.country).Add(profile.language).Add(profile.timezone).Add(profile.os_version);
  params.Add(profile.device_model).Add(profile.device_name).Add(profile.resolution).Add(utype);
  params.Add(now).Add(tokenHash).Add(expireTime).Add(kSessionsKeptPerUser - 1);
  return pool_.Run([&](PgConnection& connection) { return ReadUser(connection.Run(kLogin, params)); });
}

std::optional<UserRecord> PostgresStore::LinkAccount(const std::string& uid, const std::string& tokenHash,
                                                     const std::string& credential, const std::string& accessTokenHash,
                                                     int64_t now) {
  PgParams params;
  params.Add(uid).Add(tokenHash).Add(credential).Add(accessTokenHash).Add(now);
  return pool_.Run([&](PgConnection& connection) -> std::optional<UserRecord> {
    PgResult found = connection.Run(kLinkAccount, params);
    // No row means that the user is unknown, the session is not this user's, or it has expired;
    // the caller is not told which.
    if (found.Rows() == 0) return std::nullopt;
    return ReadUser(found);
  });
}

bool PostgresStore::SetCountry(const std::string& uid, const std::string& country, int64_t now) {
  // PostgreSQL counts matched rows, so setting the country a user already has gives true; false
  // means there is no such uid.
  return RunAffected(pool_, kSetCountry, PgParams().Add(uid).Add(country).Add(now)) > 0;
}

StoreOutcome PostgresStore::StoreImpressions(const std::vector<ImpressionReport>& records, int64_t now) {
  if (records.empty()) return StoreOutcome{};
  // The insert uses `now` as receive_time for the whole batch, so one month is enough.
  EnsurePartitions(now);
  int64_t stored = RunCount(pool_, kStoreImpressions, PgParams().Add(ImpressionRows(records)).Add(now));
  // First the records received, then those newly stored: a batch of five with two already known
  // gives 5 and 3.
  return StoreOutcome{static_cast<int64_t>(records.size()), stored};
}

StoreOutcome PostgresStore::StoreActivity(const ActiveReport& report, int64_t now) {
  EnsurePartitions(now);
  PgParams params;
  params.Add(report.report_hash).Add(report.uid).Add(report.app_pkg).Add(report.app_id).Add(report.app_version);
  params.Add(report.platform).Add(report.country).Add(report.timestamp_milli).Add(now);
  return StoreOutcome{1, RunCount(pool_, kStoreActivity, params)};
}

// Does one bounded step for each call and returns what it removed: 1 for a dropped month table,
// else the number of digests. The caller repeats until it gets 0.
int64_t PostgresStore::PurgeReportsBefore(int64_t cutoff) {
  // Noted before any report goes, so that no read takes the kept figures of a thinned day.
  RunAffected(pool_, kNoteOpsPurge, PgParams().Add(OpsRollup::LastPurgedDay(cutoff)));
  // Whole months first: dropping a partition costs no row-by-row delete and no vacuum.
  int64_t dropped = pool_.Run([&](PgConnection& connection) -> int64_t {
    std::vector<PgSchema::Partition> old = PgSchema::PartitionsBefore(connection, cutoff);
    if (old.empty()) return 0;
    // Only the oldest table goes in this call. A month has one table for each kind of report, so
    // clearing it takes two calls.
    PgSchema::DropPartition(connection, old.front());
    std::lock_guard lock(monthsMutex_);
    // `end` is the first moment after the month, so one millisecond less falls inside it: an end
    // of 1 March 00:00 gives 1 February. With the month forgotten, a later import of it makes the
    // partitions again.
    months_.erase(PgSchema::MonthStart(old.front().end - 1));
    return 1;
  });
  // Digests wait until no whole month is left to drop.
  if (dropped > 0) return dropped;
  PgParams params;
  params.Add(cutoff).Add(kPurgeBatch);
  // The limit holds for each table, so a call removes up to 1000 digests, and 0 means that both
  // tables are done.
  return RunAffected(pool_, kPurgeImpressionKeys, params) + RunAffected(pool_, kPurgeActivityKeys, params);
}

void PostgresStore::Ping() {
  pool_.Run([](PgConnection& connection) { connection.Execute("SELECT 1"); });
}

int64_t PostgresStore::ImportUsers(const std::string& rowsJson) {
  int64_t added = RunAffected(pool_, kImportUsers, PgParams().Add(rowsJson));
  // Comes after the rows are in: forgetting first would let a read in between count the days
  // without them and keep those figures.
  ForgetOpsDays();
  return added;
}

int64_t PostgresStore::ImportSessions(const std::string& rowsJson) {
  // The result can be lower than the number of rows given, as sessions without a user here and
  // known token hashes are skipped.
  int64_t added = RunAffected(pool_, kImportSessions, PgParams().Add(rowsJson));
  ForgetOpsDays();
  return added;
}

int64_t PostgresStore::ImportImpressions(const std::string& rowsJson, const std::set<int64_t>& months) {
  // The receive times inside rowsJson are not looked at here, so `months` must name every month
  // they fall in; any moment of a month will do.
  for (int64_t month : months) EnsurePartitions(month);
  int64_t added = RunCount(pool_, kImportImpressions, PgParams().Add(rowsJson));
  ForgetOpsDays();
  return added;
}

int64_t PostgresStore::ImportActivities(const std::string& rowsJson, const std::set<int64_t>& months) {
  for (int64_t month : months) EnsurePartitions(month);
  int64_t added = RunCount(pool_, kImportActivities, PgParams().Add(rowsJson));
  ForgetOpsDays();
  return added;
}

int64_t PostgresStore::CountUsers() {
  return pool_.Run(
      [](PgConnection& connection) { return connection.Execute("SELECT count(*) FROM users").Integer(0, 0); });
}

// The lock is held for the set only, not during the database call, so threads whose month is known
// do not wait for one being made. Two threads may both find a month missing; creation skips what
// is already there.
void PostgresStore::EnsurePartitions(int64_t time) {
  int64_t month = PgSchema::MonthStart(time);
  {
    std::lock_guard lock(monthsMutex_);
    if (months_.contains(month)) return;
  }
  pool_.Run([&](PgConnection& connection) { PgSchema::CreateMonthPartitions(connection, month); });
  std::lock_guard lock(monthsMutex_);
  // Reached only when creation did not throw, so after a failure the next call tries again.
  months_.insert(month);
}

// The pool may run the lambda again after a transient failure, so `read` must be able to start
// over.
OpsFigures PostgresStore::ReadOpsSnapshot(const std::function<OpsFigures(const OpsRollup::Select&)>& read) {
  return pool_.Run([&](PgConnection& connection) {
    // Tied to this connection, so that every query `read` makes falls inside the transaction
    // opened below.
    auto select = [&connection](const OpsQuery& query, const std::vector<int64_t>& params) {
      PgParams values;
      for (int64_t value : params) values.Add(value);
      PgResult rows = connection.Run(PgStatement{query.name, query.sql}, values);
      std::vector<OpsCount> counts;
      for (int row = 0; row < rows.Rows(); ++row)
        counts.push_back({rows.Integer(row, 0), rows.Text(row, 1), rows.Integer(row, 2)});
      return counts;
    };
    // Under REPEATABLE READ all the queries see the database as of the first one, so the figures
    // agree with each other while reports keep arriving.
    connection.Execute("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    try {
      OpsFigures figures = read(select);
      figures.databaseBytes = connection.Execute("SELECT pg_database_size(current_database())").Integer(0, 0);
      connection.Execute("COMMIT");
      return figures;
    } catch (...) {
      connection.Close();  // which ends the transaction too
      throw;
    }
  });
}

OpsFigures PostgresStore::ReadOpsFigures(int64_t from, int64_t to) {
  return ReadOpsSnapshot([&](const OpsRollup::Select& select) { return OpsRollup::ReadLive(select, from, to); });
}

// The snapshot is read-only, so missing days are gathered in `fill` while reading and written
// afterwards by a statement of its own.
OpsFigures PostgresStore::ReadOpsFiguresAt(int64_t from, int64_t to, int64_t now) {
  OpsRollup::Fill fill;
  OpsFigures figures = ReadOpsSnapshot([&](const OpsRollup::Select& select) {
    fill = {};  // a retried read starts over
    return OpsRollup::Read(select, from, to, now, fill);
  });
  if (fill.Empty()) return figures;
  // Days are sent apart from their counts: a finished day on which nothing happened has no count
  // row, yet must still be marked as kept.
  nlohmann::json days = fill.days, counts = nlohmann::json::array();
  for (const auto& [series, count] : fill.counts)
    counts.push_back({{"day", count.day}, {"series", series}, {"key", count.key}, {"value", count.count}});
  RunAffected(pool_, kKeepOpsDays, PgParams().Add(days.dump()).Add(counts.dump()));
  return figures;
}

void PostgresStore::ForgetOpsDays() {
  // The demo seeding runs the same SQL on SQLite, so kForget has to stay valid on both databases.
  pool_.Run([](PgConnection& connection) { connection.ExecuteTransaction(OpsRollup::kForget); });
}

int64_t PostgresStore::DatabaseBytes() {
  return pool_.Run([](PgConnection& connection) {
    return connection.Execute("SELECT pg_database_size(current_database())").Integer(0, 0);
  });
}
