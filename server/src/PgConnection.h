// PgConnection: one libpq connection, opened on first use and again after it broke, with each of
// its statements prepared once (values reach SQL only as parameters, sent as text). Not
// thread-safe: a connection serves one caller at a time (PgPool hands it out).
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "PgError.h"
#include "PgResult.h"

struct pg_conn;

// A statement the store prepares on each connection: a name unique in the store, and its SQL
// with $1, $2, … placeholders.
struct PgStatement {
  const char* name;
  const char* sql;
};

// The parameters of one statement, in order; an absent value is SQL NULL.
class PgParams {
 public:
  PgParams& Add(const std::string& text) { return Add(std::optional<std::string>(text)); }
  PgParams& Add(int64_t value) { return Add(std::optional<std::string>(std::to_string(value))); }
  PgParams& Add(std::optional<std::string> text);
  const std::vector<std::optional<std::string>>& Values() const { return values_; }

 private:
  std::vector<std::optional<std::string>> values_;
};

class PgConnection {
 public:
  // Seconds a connection attempt may take, unless the URI says otherwise.
  static constexpr int kConnectTimeoutSeconds = 5;
  static constexpr int kStatementTimeoutSeconds = 30;

  explicit PgConnection(std::string uri);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // Connects when there is no working connection. Throws PgError (transient).
  void Open();
  // Drops the connection; the next Open() makes a new one.
  void Close();

  // Runs a prepared statement. Throws PgError.
  PgResult Run(const PgStatement& statement, const PgParams& params = {});
  // Runs SQL without parameters (schema, transaction control); several statements may follow
  // one another. Throws PgError.
  PgResult Execute(std::string_view sql);
  // Execute() inside one transaction, rolled back when a statement fails.
  void ExecuteTransaction(std::string_view sql);
  // The text as a quoted SQL identifier (for names the server makes itself, such as partitions).
  std::string QuoteIdentifier(std::string_view name);

 private:
  PgResult Check(pg_result* result, std::string_view what);

  std::string uri_;
  pg_conn* conn_ = nullptr;
  std::set<std::string, std::less<>> prepared_;
};
