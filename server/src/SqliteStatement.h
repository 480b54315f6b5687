// SqliteStatement: one prepared SQLite statement. Values reach SQL only as bound parameters
// (1-based indexes, as in "?1"); columns are read 0-based. Used on one thread at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // --- parameters
  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
  SqliteStatement& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
  SqliteStatement& Bind(int index, int64_t value);
  // An absent value binds SQL NULL.
  SqliteStatement& Bind(int index, const std::optional<std::string>& text);

  // --- running
  // Advances to the next row: true with a row to read, false when the statement is done.
  bool Step();
  // Steps to the end (statements without rows).
  void Run();
  // Back to the start, with every parameter cleared, so that the statement holds no snapshot.
  void Reset();

  // --- the current row
  std::string Text(int column) const;
  std::optional<std::string> OptionalText(int column) const;
  int64_t Integer(int column) const;
  int ColumnCount() const;
  std::string ColumnName(int column) const;
  bool IsNull(int column) const;
  bool IsInteger(int column) const;

 private:
  void Check(int result) const;

  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};
