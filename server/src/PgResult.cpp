/*
 * Wraps libpq's accessors for one result: a unique_ptr owns it and frees it with PQclear, and the
 * getters convert from the text that libpq returns.
 */
#include "PgResult.h"

#include <libpq-fe.h>

#include <cstdlib>

void PgResult::Free::operator()(pg_result* result) const { PQclear(result); }

PgResult::PgResult(pg_result* result) : result_(result) {}

int PgResult::Rows() const { return PQntuples(result_.get()); }

bool PgResult::IsNull(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }

std::string PgResult::Text(int row, int column) const {
  return std::string(PQgetvalue(result_.get(), row, column),
                     static_cast<size_t>(PQgetlength(result_.get(), row, column)));
}

std::optional<std::string> PgResult::OptionalText(int row, int column) const {
  if (IsNull(row, column)) return std::nullopt;
  return Text(row, column);
}

// SQL NULL arrives as an empty string and so reads as 0; ask IsNull() first where the two differ.
int64_t PgResult::Integer(int row, int column) const {
  return std::strtoll(PQgetvalue(result_.get(), row, column), nullptr, 10);
}

int64_t PgResult::Affected() const { return std::strtoll(PQcmdTuples(result_.get()), nullptr, 10); }
