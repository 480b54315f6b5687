// PgResult: the rows of one PostgreSQL statement, owned (freed with the object). Columns and rows
// are 0-based; every value arrives as text, as libpq gives it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct pg_result;

class PgResult {
 public:
  explicit PgResult(pg_result* result);

  int Rows() const;
  bool IsNull(int row, int column) const;
  std::string Text(int row, int column) const;
  std::optional<std::string> OptionalText(int row, int column) const;
  int64_t Integer(int row, int column) const;
  // Rows inserted, updated or deleted by the statement.
  int64_t Affected() const;

 private:
  struct Free {
    void operator()(pg_result* result) const;
  };
  std::unique_ptr<pg_result, Free> result_;
};
