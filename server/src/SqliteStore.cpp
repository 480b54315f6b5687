/*
 * Keeps users, sessions, ad impressions and activity reports in one SQLite file and serves the
 * operations page's figures from it. Changes are posted as jobs to the queue, which owns the
 * writing connection, so a check and the update that depends on it share one job. Figures and the
 * database size are read on a second connection, opened at first use and guarded by readerMutex_.
 * Finished days found missing during such a read are written back through the queue afterwards.
 * The constructor brings the schema up to date before the queue takes the connection over.
 */
#include "SqliteStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <set>

#include "TokenUtils.h"

namespace {

// 2: indexes of the reports by receive time, for retention.
// 3: indexes of the operations page's figures.
// 4: the operations page's figures of days that are over (OpsRollup).
constexpr int64_t kSchemaVersion = 4;

// This runs at each opening, so every statement has to tolerate what already exists. IF NOT EXISTS
// adds missing tables and indexes but leaves an existing table's columns alone: a column added
// here would not reach older files. The UNIQUE hashes of the two report tables are what turns a
// repeated report into a no-op.
constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users (
  uid TEXT PRIMARY KEY,
  rid TEXT NOT NULL UNIQUE,
  device_id TEXT NOT NULL UNIQUE,
  android_id TEXT NOT NULL,
  idfv TEXT NOT NULL,
  idfa TEXT NOT NULL,
  gaid TEXT NOT NULL,
  app_pkg TEXT NOT NULL,
  app_id TEXT NOT NULL,
  app_version TEXT NOT NULL,
  platform TEXT NOT NULL,
  device_country TEXT NOT NULL,
  country TEXT NOT NULL DEFAULT '',
  language TEXT NOT NULL,
  timezone INTEGER NOT NULL,
  os_version TEXT NOT NULL,
  device_model TEXT NOT NULL,
  device_name TEXT NOT NULL,
  resolution TEXT NOT NULL,
  utype TEXT NOT NULL,
  credential TEXT NOT NULL DEFAULT '',
  access_token_hash TEXT NOT NULL DEFAULT '',
  username TEXT NOT NULL DEFAULT '',
  email TEXT NOT NULL DEFAULT '',
  avatar TEXT NOT NULL DEFAULT '',
  credits INTEGER NOT NULL DEFAULT 0,
  in_app_credits INTEGER NOT NULL DEFAULT 0,
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL
) STRICT;
CREATE TABLE IF NOT EXISTS sessions (
  token_hash TEXT PRIMARY KEY,
  uid TEXT NOT NULL REFERENCES users(uid) ON DELETE CASCADE,
  create_time INTEGER NOT NULL,
  expire_time INTEGER NOT NULL
) STRICT;
CREATE INDEX IF NOT EXISTS sessions_of_user ON sessions(uid, create_time);
CREATE TABLE IF NOT EXISTS ad_impressions (
  id INTEGER PRIMARY KEY,
  record_hash TEXT NOT NULL UNIQUE,
  uid TEXT,
  category TEXT,
  ad_local_place TEXT,
  ad_placement_id TEXT,
  ad_platform TEXT,
  ad_unit TEXT,
  ad_message TEXT,
  timestamp_milli TEXT,
  record TEXT NOT NULL,
  receive_time INTEGER NOT NULL
) STRICT;
CREATE TABLE IF NOT EXISTS user_activities (
  id INTEGER PRIMARY KEY,
  report_hash TEXT NOT NULL UNIQUE,
  uid TEXT,
  app_pkg TEXT,
  app_id TEXT,
  app_version TEXT,
  platform TEXT,
  country TEXT,
  timestamp_milli TEXT,
  receive_time INTEGER NOT NULL
) STRICT;
CREATE INDEX IF NOT EXISTS ad_impressions_by_time ON ad_impressions(receive_time);
CREATE INDEX IF NOT EXISTS user_activities_by_time ON user_activities(receive_time);
CREATE INDEX IF NOT EXISTS users_by_create_time ON users(create_time);
CREATE INDEX IF NOT EXISTS users_by_utype ON users(utype);
CREATE INDEX IF NOT EXISTS sessions_by_create_time ON sessions(create_time, uid);
CREATE INDEX IF NOT EXISTS users_country_of_uid ON users(uid, country, device_country);
CREATE INDEX IF NOT EXISTS user_activities_by_time_uid ON user_activities(receive_time, uid);
CREATE INDEX IF NOT EXISTS ad_impressions_by_time_kind ON ad_impressions(receive_time, category, ad_local_place,
  ad_platform);
CREATE TABLE IF NOT EXISTS ops_days (day INTEGER PRIMARY KEY) STRICT;
CREATE TABLE IF NOT EXISTS ops_daily (
  day INTEGER NOT NULL,
  series INTEGER NOT NULL,
  key TEXT NOT NULL,
  value INTEGER NOT NULL,
  PRIMARY KEY (series, day, key)
) STRICT, WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS ops_purged (day INTEGER PRIMARY KEY) STRICT;
)sql";

// UserOfRow reads these columns by position, so the order here, there and in kUpdateKnownDevice's
// RETURNING has to change together. A country set through SetCountry wins over the device's:
// country '' with device_country 'DE' reads as 'DE', while 'FR' with 'DE' reads as 'FR'.
constexpr std::string_view kSelectUser =
    "SELECT uid, rid, utype, credential, app_pkg, app_id, CASE WHEN country = '' THEN device_country ELSE country END,"
    " platform, email, username, avatar, credits, in_app_credits, create_time, update_time FROM users WHERE uid = ?1";

// The user of a row whose first columns are those of kSelectUser, in its order.
UserRecord UserOfRow(const SqliteStatement& row) {
  UserRecord user;
  user.uid = row.Text(0);
  user.rid = row.Text(1);
  user.utype = row.Text(2);
  user.credential = row.Text(3);
  user.app_pkg = row.Text(4);
  user.app_id = row.Text(5);
  user.country = row.Text(6);
  user.platform = row.Text(7);
  user.email = row.Text(8);
  user.username = row.Text(9);
  user.avatar = row.Text(10);
  user.credits = row.Integer(11);
  user.in_app_credits = row.Integer(12);
  user.create_time = row.Integer(13);
  user.update_time = row.Integer(14);
  return user;
}

// The uid must belong to a row that the current job has just written or found; a missing row is
// therefore an error and not an empty result.
UserRecord ReadUser(SqliteDatabase& db, const std::string& uid) {
  SqliteStatement& select = db.Prepare(kSelectUser);
  select.Bind(1, uid);
  if (!select.Step()) throw SqliteDatabase::Error("the user " + uid + " vanished inside its own transaction", 0);
  return UserOfRow(select);
}

// Binds the profile columns ?3 to ?19 shared by the insert and the update of a login.
void BindProfile(SqliteStatement& statement, const LoginProfile& profile, const std::string& utype, int64_t now) {
  // The callers bind the rest: ?20 in both statements, ?1 and ?2 in the insert. The update does
  // not name ?11 and ?18, yet binding them is valid, because its highest parameter is ?20 and
  // SQLite accepts every index up to that.
  statement.Bind(3, profile.android_id)
      .Bind(4, profile.idfv)
      .Bind(5, profile.idfa)
      .Bind(6, profile.gaid)
      .Bind(7, profile.app_pkg)
      .Bind(8, profile.app_id)
      .Bind(9, profile.app_version)
      .Bind(10, profile.platform)
      .Bind(11, profile.country)
      .Bind(12, profile.language)
      .Bind(13, profile.timezone)
      .Bind(14, profile.os_version)
      .Bind(15, profile.device_model)
      .Bind(16, profile.device_name)
      .Bind(17, profile.resolution)
      .Bind(18, utype)
      .Bind(19, now);
}

// A known device's login (?20): its profile columns and update time, and the user as the reply
// reads it, in one statement. The columns that indexes hold (device_country ?11, utype ?18) are
// left to UpdateIndexedColumns: naming a column in SET rewrites its index entries even when the
// value stays, and each rewritten index page is one more page in the log to write and sync.
constexpr std::string_view kUpdateKnownDevice =
    "UPDATE users SET android_id = ?3, idfv = ?4, idfa = ?5, gaid = ?6, app_pkg = ?7, app_id = ?8,"
    " app_version = ?9, platform = ?10, language = ?12, timezone = ?13, os_version = ?14, device_model = ?15,"
    " device_name = ?16, resolution = ?17, update_time = ?19 WHERE device_id = ?20"
    " RETURNING uid, rid, utype, credential, app_pkg, app_id, country, platform, email, username, avatar, credits,"
    " in_app_credits, create_time, update_time, device_country";

// The indexed columns of a known device, written only when they change.
void UpdateIndexedColumns(SqliteDatabase& db, UserRecord& user, std::string& deviceCountry, const LoginProfile& profile,
                          const std::string& utype) {
  // The first update left both columns alone, so its RETURNING gave the stored values to compare
  // with here. After a write, the caller's copies are changed too, so that the reply shows the new
  // values without another read.
  if (deviceCountry == profile.country && user.utype == utype) return;
  db.Prepare("UPDATE users SET device_country = ?2, utype = ?3 WHERE uid = ?1")
      .Bind(1, user.uid)
      .Bind(2, profile.country)
      .Bind(3, utype)
      .Run();
  deviceCountry = profile.country;
  user.utype = utype;
}

// The device's user, its profile brought up to date, or a new user for a new device.
UserRecord FindOrCreateUser(SqliteDatabase& db, const LoginProfile& profile, const std::string& utype, int64_t now) {
  // Updating first saves a lookup: a returned row means that the device is known, no row means
  // that it needs an insert.
  SqliteStatement& update = db.Prepare(kUpdateKnownDevice);
  update.Bind(20, profile.device_id);
  BindProfile(update, profile, utype, now);
  if (update.Step()) {
    UserRecord user = UserOfRow(update);  // its country the reported one, else empty
    std::string deviceCountry = update.Text(15);
    // The row's values are copied out above, because Reset ends the row and closes the statement
    // before the next write.
    update.Reset();
    UpdateIndexedColumns(db, user, deviceCountry, profile, utype);
    // The fallback that kSelectUser does in SQL is done here, after the device's country was
    // refreshed. With country '' and a stored device country 'US', a login reporting 'DE' returns
    // 'DE'; a country of 'FR' would stay 'FR'.
    if (user.country.empty()) user.country = deviceCountry;
    return user;
  }
  SqliteStatement& insert = db.Prepare(
      "INSERT INTO users (uid, rid, device_id, android_id, idfv, idfa, gaid, app_pkg, app_id, app_version, platform,"
      " device_country, language, timezone, os_version, device_model, device_name, resolution, utype, create_time,"
      " update_time) VALUES (?1, ?2, ?20, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18,"
      " ?19, ?19)");
  // Both identifiers are random and unique in the table, so a clash fails the insert instead of
  // attaching the device to another user's row.
  std::string uid = TokenUtils::RandomHex(16);
  insert.Bind(1, uid).Bind(2, TokenUtils::RandomHex(8)).Bind(20, profile.device_id);
  BindProfile(insert, profile, utype, now);
  insert.Run();
  // Reading the row back picks up the defaults the insert did not name, such as zero credits, and
  // the country fallback.
  return ReadUser(db, uid);
}

// A login's statements, inside the writer's transaction.
UserRecord LoginUser(SqliteDatabase& db, const LoginProfile& profile, const std::string& utype,
                     const std::string& tokenHash, int64_t now, int64_t expireTime) {
  // The user comes first because sessions.uid references users and foreign keys are enforced.
  UserRecord user = FindOrCreateUser(db, profile, utype, now);
  db.Prepare("INSERT INTO sessions (token_hash, uid, create_time, expire_time) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, tokenHash)
      .Bind(2, user.uid)
      .Bind(3, now)
      .Bind(4, expireTime)
      .Run();
  // Runs after the insert, so the new session counts towards the limit. If the limit were 3, a
  // user with three live sessions who logs in again would lose the oldest. Sessions created at the
  // same time are ranked by rowid, the later one first. A session whose expire_time equals now is
  // deleted, matching LinkAccount, which demands a later one.
  db.Prepare(
        "DELETE FROM sessions WHERE uid = ?1 AND (expire_time <= ?2 OR token_hash NOT IN"
        " (SELECT token_hash FROM sessions WHERE uid = ?1 ORDER BY create_time DESC, rowid DESC LIMIT ?3))")
      .Bind(1, user.uid)
      .Bind(2, now)
      .Bind(3, TrainerStore::kSessionsKeptPerUser)
      .Run();
  return user;
}

// The file is created owner-only before SQLite opens it; SQLite gives its log files the mode of
// the database file.
void CreatePrivateFile(const std::filesystem::path& file) {
  // O_EXCL makes the call fail when the file exists, which leaves its contents and its mode as
  // they are. The result is not reported here: SqliteDatabase opens the same path next and throws
  // if it cannot.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
}

}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& file) : file_(file) {
  CreatePrivateFile(file);
  auto db = std::make_unique<SqliteDatabase>(file);
  // A new file reads as version 0, as does one whose version was never set.
  SqliteStatement& version = db->Prepare("PRAGMA user_version");
  int64_t found = version.Step() ? version.Integer(0) : 0;
  version.Reset();
  // Checked before the schema is touched. With kSchemaVersion at 4, a file at 3 goes on and is
  // raised to 4, while a file at 5 is refused unchanged by the statements below.
  if (found > kSchemaVersion)
    throw SchemaError("the database " + file.string() + " has schema version " + std::to_string(found) +
                      ", newer than this server's " + std::to_string(kSchemaVersion));
  // IMMEDIATE takes the write lock at once, so a second server starting on the same file waits
  // here under the busy time-out. Tables and version number are committed together: a failure
  // leaves neither half behind.
  db->Execute("BEGIN IMMEDIATE");
  try {
    db->Execute(kSchema);
    db->Execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    db->Execute("COMMIT");
  } catch (...) {
    db->Execute("ROLLBACK");
    throw;
  }
  // The connection now belongs to the queue; later work reaches it only as a job.
  queue_ = std::make_unique<CommitQueue>(std::move(db));
}

UserRecord SqliteStore::Login(const LoginProfile& profile, const std::string& utype, const std::string& tokenHash,
                              int64_t now, int64_t expireTime) {
  // Capturing by reference is enough because Run returns the job's result, so the arguments
  // outlive the job.
  return queue_->Run([&](SqliteDatabase& db) { return LoginUser(db, profile, utype, tokenHash, now, expireTime); });
}

void SqliteStore::LoginStaged(const LoginProfile& profile, const std::string& utype, const std::string& tokenHash,
                              int64_t now, int64_t expireTime, std::function<void(UserRecord)> committed,
                              std::function<void(std::exception_ptr)> durable) {
  // The job outlives this call, so it holds copies of the arguments. The shared optional carries
  // the user from the job, which fills it, to the committed callback, which moves it out; that
  // callback therefore may run only after the job has succeeded, and once.
  auto user = std::make_shared<std::optional<UserRecord>>();
  queue_->Post([user, profile, utype, tokenHash, now, expireTime](
                   SqliteDatabase& db) { user->emplace(LoginUser(db, profile, utype, tokenHash, now, expireTime)); },
               std::move(durable), [user, committed = std::move(committed)] { committed(std::move(**user)); });
}

std::optional<UserRecord> SqliteStore::LinkAccount(const std::string& uid, const std::string& tokenHash,
                                                   const std::string& credential, const std::string& accessTokenHash,
                                                   int64_t now) {
  return queue_->Run([&](SqliteDatabase& db) -> std::optional<UserRecord> {
    SqliteStatement& session =
        db.Prepare("SELECT 1 FROM sessions WHERE token_hash = ?1 AND uid = ?2 AND expire_time > ?3");
    session.Bind(1, tokenHash).Bind(2, uid).Bind(3, now);
    // Nothing is returned, and nothing changed, when the token is unknown, belongs to another uid
    // or has expired. As the check and the update are one job, no other job can remove the session
    // between them.
    if (!session.Step()) return std::nullopt;
    session.Reset();
    db.Prepare("UPDATE users SET credential = ?2, access_token_hash = ?3, update_time = ?4 WHERE uid = ?1")
        .Bind(1, uid)
        .Bind(2, credential)
        .Bind(3, accessTokenHash)
        .Bind(4, now)
        .Run();
    return ReadUser(db, uid);
  });
}

bool SqliteStore::SetCountry(const std::string& uid, const std::string& country, int64_t now) {
  return queue_->Run([&](SqliteDatabase& db) {
    db.Prepare("UPDATE users SET country = ?2, update_time = ?3 WHERE uid = ?1")
        .Bind(1, uid)
        .Bind(2, country)
        .Bind(3, now)
        .Run();
    // SQLite counts matched rows even when the value stays the same, so false means that the uid
    // is unknown. An empty country is stored too, and makes kSelectUser fall back to the device's
    // country again.
    return db.Changes() > 0;
  });
}

// Stores the whole list in one job. A record whose hash is already stored, or came earlier in the
// list, is ignored: three new records of which two share a hash give received 3 and stored 2.
StoreOutcome SqliteStore::StoreImpressions(const std::vector<ImpressionReport>& records, int64_t now) {
  return queue_->Run([&](SqliteDatabase& db) {
    StoreOutcome outcome;
    for (const ImpressionReport& record : records) {
      db.Prepare(
            "INSERT OR IGNORE INTO ad_impressions (record_hash, uid, category, ad_local_place, ad_placement_id,"
            " ad_platform, ad_unit, ad_message, timestamp_milli, record, receive_time)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)")
          .Bind(1, record.record_hash)
          .Bind(2, record.uid)
          .Bind(3, record.category)
          .Bind(4, record.ad_local_place)
          .Bind(5, record.ad_placement_id)
          .Bind(6, record.ad_platform)
          .Bind(7, record.ad_unit)
          .Bind(8, record.ad_message)
          .Bind(9, record.timestamp_milli)
          .Bind(10, record.record_json)
          .Bind(11, now)
          .Run();
      outcome.received += 1;
      // Changes speaks of the latest write alone, so it is read right after each insert: 1 for a
      // stored row, 0 for an ignored one.
      outcome.stored += db.Changes();
    }
    return outcome;
  });
}

StoreOutcome SqliteStore::StoreActivity(const ActiveReport& report, int64_t now) {
  return queue_->Run([&](SqliteDatabase& db) {
    db.Prepare(
          "INSERT OR IGNORE INTO user_activities (report_hash, uid, app_pkg, app_id, app_version, platform, country,"
          " timestamp_milli, receive_time) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
        .Bind(1, report.report_hash)
        .Bind(2, report.uid)
        .Bind(3, report.app_pkg)
        .Bind(4, report.app_id)
        .Bind(5, report.app_version)
        .Bind(6, report.platform)
        .Bind(7, report.country)
        .Bind(8, report.timestamp_milli)
        .Bind(9, now)
        .Run();
    // A repeated report hits the unique hash and yields {1, 0}: received, but not stored again.
    return StoreOutcome{1, db.Changes()};
  });
}

// Removes at most kPurgeBatch rows from each table, so one call returns up to 1000. With 1200 old
// impressions and 300 old activities, successive calls return 800, 500, 200 and then 0, which
// tells the caller to stop. A report received exactly at the cutoff stays.
int64_t SqliteStore::PurgeReportsBefore(int64_t cutoff) {
  return queue_->Run([&](SqliteDatabase& db) {
    // The purge is noted in the same job as the deletions, so the note and the missing rows become
    // visible together.
    db.Prepare(OpsRollup::kNotePurge).Bind(1, OpsRollup::LastPurgedDay(cutoff)).Run();
    int64_t removed = 0;
    // The rows are picked by a subselect because a plain SQLite build does not accept LIMIT on
    // DELETE itself; the indexes on receive_time find them without a full scan.
    for (std::string_view sql :
         {"DELETE FROM ad_impressions WHERE id IN (SELECT id FROM ad_impressions WHERE receive_time < ?1 LIMIT ?2)",
          "DELETE FROM user_activities WHERE id IN (SELECT id FROM user_activities WHERE receive_time < ?1 LIMIT "
          "?2)"}) {
      db.Prepare(sql).Bind(1, cutoff).Bind(2, kPurgeBatch).Run();
      removed += db.Changes();
    }
    return removed;
  });
}

// Goes through the queue and not the reader, so that it takes the same path as logins and reports.
// The count itself is not used.
void SqliteStore::Ping() {
  queue_->Run([](SqliteDatabase& db) {
    SqliteStatement& probe = db.Prepare("SELECT count(*) FROM sqlite_schema");
    probe.Step();
  });
}

int64_t SqliteStore::ReaderDatabaseBytes() {
  if (!reader_) reader_ = std::make_unique<SqliteDatabase>(file_);
  // Pages times page size as this connection sees them: 1000 pages of 4096 bytes give 4096000.
  SqliteStatement& size =
      reader_->Prepare("SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()");
  int64_t bytes = size.Step() ? size.Integer(0) : 0;
  size.Reset();
  return bytes;
}

int64_t SqliteStore::DatabaseBytes() {
  // The lock is taken here and not in ReaderDatabaseBytes, which ReadOpsSnapshot calls while
  // already holding this non-recursive mutex.
  std::lock_guard lock(readerMutex_);
  return ReaderDatabaseBytes();
}

OpsFigures SqliteStore::ReadOpsSnapshot(const std::function<OpsFigures(const OpsRollup::Select&)>& read) {
  std::lock_guard lock(readerMutex_);
  if (!reader_) reader_ = std::make_unique<SqliteDatabase>(file_);
  // Runs one query for the rollup: params[0] becomes ?1, params[1] becomes ?2 and so on. The query
  // must yield an integer, a text and an integer in that order. The rows are copied out, so
  // nothing refers to the statement after its reset.
  auto select = [this](const OpsQuery& query, const std::vector<int64_t>& params) {
    SqliteStatement& statement = reader_->Prepare(query.sql);
    for (size_t i = 0; i < params.size(); ++i) statement.Bind(static_cast<int>(i + 1), params[i]);
    std::vector<OpsCount> rows;
    while (statement.Step()) rows.push_back({statement.Integer(0), statement.Text(1), statement.Integer(2)});
    statement.Reset();
    return rows;
  };
  // A plain BEGIN takes no write lock, and the snapshot starts with the first read. The writer can
  // go on committing meanwhile, without its changes showing up in later queries of the same call.
  reader_->Execute("BEGIN");  // one snapshot for all the figures
  try {
    OpsFigures figures = read(select);
    figures.databaseBytes = ReaderDatabaseBytes();
    reader_->Execute("COMMIT");
    return figures;
  } catch (...) {
    // An exception may leave a query halfway through its rows; resetting the kept statements first
    // lets the rollback end the snapshot, ready for the next call's BEGIN.
    reader_->ResetStatements();
    reader_->Execute("ROLLBACK");
    throw;
  }
}

OpsFigures SqliteStore::ReadOpsFigures(int64_t from, int64_t to) {
  return ReadOpsSnapshot([&](const OpsRollup::Select& select) { return OpsRollup::ReadLive(select, from, to); });
}

// Works in two phases. The read collects the finished days it had to count into fill, without
// writing; once the snapshot is closed and readerMutex_ released, a job on the writer keeps them
// for later calls.
OpsFigures SqliteStore::ReadOpsFiguresAt(int64_t from, int64_t to, int64_t now) {
  OpsRollup::Fill fill;
  OpsFigures figures =
      ReadOpsSnapshot([&](const OpsRollup::Select& select) { return OpsRollup::Read(select, from, to, now, fill); });
  if (fill.Empty()) return figures;
  // A few hundred rows on the writer: the counting itself was done beside it, on the reader.
  queue_->Run([&](SqliteDatabase& db) {
    // Only days this job added get their counts written, so a day's counts all come from one read.
    // If fill holds days 10 and 11 and another read has already kept 10, added is {11} and the
    // counts of day 10 are skipped.
    std::set<int64_t> added;
    for (int64_t day : fill.days) {
      db.Prepare(OpsRollup::kKeepDay).Bind(1, day).Run();
      if (db.Changes() > 0) added.insert(day);  // else another read kept it first
    }
    for (const auto& [series, count] : fill.counts)
      if (added.contains(count.day))
        db.Prepare(OpsRollup::kKeepCount)
            .Bind(1, count.day)
            .Bind(2, int64_t{series})
            .Bind(3, count.key)
            .Bind(4, count.count)
            .Run();
  });
  return figures;
}
