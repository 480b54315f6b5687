/*
 * Copies four tables from an SQLite file into PostgreSQL, batch by batch. The entry point parses
 * the options and turns the outcome into an exit status; Migrate checks the source, opens the
 * target, refuses one that holds users unless appending was asked for, and then walks kTables in
 * order. Rows are read by ascending rowid, turned into a JSON array of objects and handed as text
 * to the table's import function, which returns how many it wrote. An exception on the way ends
 * the run with status 1.
 */
#include "MigrateCommand.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>

#include "PgSchema.h"
#include "PostgresStore.h"
#include "SqliteDatabase.h"

namespace {

using Json = nlohmann::json;

constexpr int64_t kBatchRows = 1000;
constexpr auto kProgressInterval = std::chrono::seconds(2);

// One table to copy: its columns in the source, and how the target takes a batch of rows.
struct Table {
  const char* name;
  const char* columns;
  int64_t (*import)(PostgresStore&, const std::string& rows, const std::set<int64_t>& months);
};

// Copied from top to bottom. For users the source decides which columns go over; the others name
// theirs, and a name the source lacks makes the SELECT fail.
const Table kTables[] = {
    {"users", "*",
     [](PostgresStore& to, const std::string& rows, const std::set<int64_t>&) { return to.ImportUsers(rows); }},
    {"sessions", "token_hash, uid, create_time, expire_time",
     [](PostgresStore& to, const std::string& rows, const std::set<int64_t>&) { return to.ImportSessions(rows); }},
    {"ad_impressions",
     "record_hash, uid, category, ad_local_place, ad_placement_id, ad_platform, ad_unit, ad_message, timestamp_milli,"
     " record, receive_time",
     [](PostgresStore& to, const std::string& rows, const std::set<int64_t>& months) {
       return to.ImportImpressions(rows, months);
     }},
    {"user_activities",
     "report_hash, uid, app_pkg, app_id, app_version, platform, country, timestamp_milli, receive_time",
     [](PostgresStore& to, const std::string& rows, const std::set<int64_t>& months) {
       return to.ImportActivities(rows, months);
     }},
};

struct Copied {
  int64_t read = 0;
  int64_t written = 0;
};

// The keys are the column names of the SELECT, so the import sees the names listed in kTables.
// Null is tested first, then integer; whatever is left goes over as text.
Json RowJson(const SqliteStatement& row) {
  Json object = Json::object();
  for (int column = 1; column < row.ColumnCount(); ++column) {  // column 0 is the rowid
    std::string name = row.ColumnName(column);
    if (row.IsNull(column))
      object[name] = nullptr;
    else if (row.IsInteger(column))
      object[name] = row.Integer(column);
    else
      object[name] = row.Text(column);
  }
  return object;
}

int64_t CountRows(SqliteDatabase& from, const Table& table) {
  SqliteStatement& count = from.Prepare(std::string("SELECT count(*) FROM ") + table.name);
  return count.Step() ? count.Integer(0) : 0;
}

// Copies the table in batches of rows, in the order the source stored them.
Copied CopyTable(SqliteDatabase& from, PostgresStore& to, const Table& table, std::ostream& out) {
  int64_t total = CountRows(from, table);
  Copied copied;
  auto lastProgress = std::chrono::steady_clock::now();
  SqliteStatement& select = from.Prepare(std::string("SELECT rowid, ") + table.columns + " FROM " + table.name +
                                         " WHERE rowid > ?1 ORDER BY rowid LIMIT ?2");
  // `after` holds the last rowid read, so each batch starts where the previous one stopped without
  // rereading rows. With rowids 1 to 2500 the batches hold 1000, 1000 and 500 rows, and a fourth,
  // empty read ends the loop.
  for (int64_t after = 0;;) {
    select.Bind(1, after).Bind(2, kBatchRows);
    Json rows = Json::array();
    std::set<int64_t> months;
    while (select.Step()) {
      after = select.Integer(0);
      rows.push_back(RowJson(select));
      // The set reduces the batch to its distinct months; both report tables select receive_time,
      // and their imports are given the set along with the rows.
      if (rows.back().contains("receive_time")) months.insert(PgSchema::MonthStart(rows.back()["receive_time"]));
    }
    // SQLite takes new bindings only on a statement that has been reset, and the next round binds
    // again.
    select.Reset();
    if (rows.empty()) return copied;
    copied.read += static_cast<int64_t>(rows.size());
    copied.written += table.import(to, rows.dump(), months);
    if (std::chrono::steady_clock::now() - lastProgress >= kProgressInterval) {
      out << "migrate: " << table.name << " " << copied.read << " of " << total << '\n' << std::flush;
      lastProgress = std::chrono::steady_clock::now();
    }
  }
}

void CheckSource(SqliteDatabase& from, const std::string& file) {
  SqliteStatement& tables = from.Prepare(
      "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN"
      " ('users', 'sessions', 'ad_impressions', 'user_activities')");
  // The query counts only these four names, so extra tables do no harm, while one missing gives 3
  // and stops the run before the target is opened.
  if (!tables.Step() || tables.Integer(0) != 4)
    throw StoreError(file + " is not a database of trainer-server (its tables are missing)");
}

int Migrate(const std::string& fromFile, const std::string& toUri, bool append, std::ostream& out) {
  // A mistyped path is reported here, before either database is opened.
  if (!std::filesystem::is_regular_file(fromFile)) throw StoreError("there is no database file " + fromFile);
  SqliteDatabase from(fromFile);
  CheckSource(from, fromFile);
  PostgresStore to(toUri, 1);
  if (int64_t users = to.CountUsers(); users > 0 && !append)
    throw StoreError("the target already holds " + std::to_string(users) +
                     " users; nothing was copied (--append copies into it, skipping rows already there)");
  for (const Table& table : kTables) {
    Copied copied = CopyTable(from, to, table, out);
    out << "migrate: copied " << copied.written << " " << table.name;
    // With 1000 rows read and 990 written, this adds "(10 already there, skipped)".
    if (copied.written != copied.read) out << " (" << copied.read - copied.written << " already there, skipped)";
    out << '\n' << std::flush;
  }
  return 0;
}

}  // namespace

int RunMigrateCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::string fromFile;
  std::string toUri;
  bool append = false;
  CLI::App app{"Copies an SQLite database of trainer-server into PostgreSQL.", "trainer-server migrate"};
  app.add_option("--from", fromFile, "The SQLite file")->required();
  app.add_option("--to", toUri, "The PostgreSQL database, a libpq URI postgresql://USER@HOST:PORT/NAME")->required();
  app.add_flag("--append", append, "Copy into a database that already holds users");
  try {
    app.parse(argc, argv);
    // Thrown inside the same try as the parsing, so a wrong URI is answered with the usage text
    // and status 2.
    if (!IsPostgresUri(toUri)) throw CLI::ValidationError("--to", "expected postgresql://…");
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so it must be caught first; otherwise --help would be
    // reported as an error with status 2.
    out << app.help();
    return 0;
  } catch (const CLI::ParseError& error) {
    err << "trainer-server migrate: " << error.what() << "\n\n" << app.help();
    return 2;
  }
  try {
    return Migrate(fromFile, toUri, append, out);
  } catch (const std::exception& error) {
    err << "trainer-server migrate: " << error.what() << '\n';
    return 1;
  }
}
