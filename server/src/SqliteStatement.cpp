/*
 * Carries one SQL text from compiling through binding, stepping and column reads to finalising.
 * Failures in compiling, binding or stepping throw SqliteDatabase::Error with the connection's
 * message, and Reset makes the statement ready for another round. The column readers apply only to
 * the row on which the last Step returned true.
 */
#include "SqliteStatement.h"

#include <sqlite3.h>

#include "SqliteDatabase.h"

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  // The length is passed, so the view needs no closing NUL. The flag tells SQLite that the
  // statement will be kept for long.
  int result = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement_,
                                  nullptr);
  if (result != SQLITE_OK) {
    // A throwing constructor never runs the destructor, so the handle is released here; finalising
    // null does nothing.
    sqlite3_finalize(statement_);
    throw SqliteDatabase::Error("cannot prepare \"" + std::string(sql) + "\": " + sqlite3_errmsg(db_), result);
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the caller's string may end
  // before Step.
  Check(sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
  Check(sqlite3_bind_int64(statement_, index, value));
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::optional<std::string>& text) {
  if (text) return Bind(index, std::string_view(*text));
  Check(sqlite3_bind_null(statement_, index));
  return *this;
}

bool SqliteStatement::Step() {
  int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  // The statement's error is also reported by reset; keep the message of the step.
  std::string message = sqlite3_errmsg(db_);
  sqlite3_reset(statement_);
  throw SqliteDatabase::Error(message, result);
}

void SqliteStatement::Run() {
  while (Step()) {
  }
}

void SqliteStatement::Reset() {
  // Resetting alone keeps the bound values, hence the second call. The result is ignored because
  // it only repeats a failure that Step has already thrown.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

std::string SqliteStatement::Text(int column) const {
  // The text is fetched before its byte count, since the conversion to UTF-8 can change the
  // length. SQL NULL comes out as an empty string; OptionalText tells the two apart.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (!text) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

std::optional<std::string> SqliteStatement::OptionalText(int column) const {
  if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
  return Text(column);
}

int64_t SqliteStatement::Integer(int column) const { return sqlite3_column_int64(statement_, column); }

int SqliteStatement::ColumnCount() const { return sqlite3_column_count(statement_); }

std::string SqliteStatement::ColumnName(int column) const { return sqlite3_column_name(statement_, column); }

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

bool SqliteStatement::IsInteger(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_INTEGER; }

void SqliteStatement::Check(int result) const {
  if (result != SQLITE_OK) throw SqliteDatabase::Error(sqlite3_errmsg(db_), result);
}
