#include "PgConnection.h"

#include <libpq-fe.h>

namespace {

// libpq's messages end with a line break.
std::string WithoutTrailingSpace(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

PgParams& PgParams::Add(std::optional<std::string> text) {
  values_.push_back(std::move(text));
  return *this;
}

PgConnection::PgConnection(std::string uri) : uri_(std::move(uri)) {}

PgConnection::~PgConnection() { Close(); }

void PgConnection::Open() {
  if (conn_ && PQstatus(conn_) == CONNECTION_OK) return;
  Close();
  // The URI comes after the defaults, so that what it says wins; libpq's PG* variables and
  // password file fill in what neither gives.
  std::string timeout = std::to_string(kConnectTimeoutSeconds);
  const char* keywords[] = {"connect_timeout", "application_name", "dbname", nullptr};
  const char* values[] = {timeout.c_str(), "trainer-server", uri_.c_str(), nullptr};
  conn_ = PQconnectdbParams(keywords, values, /*expand_dbname=*/1);
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
    std::string reason = WithoutTrailingSpace(conn_ ? PQerrorMessage(conn_) : "out of memory");
    Close();
    throw PgError("cannot connect to PostgreSQL: " + reason, "", /*connectionLost=*/true);
  }
  // Notices ("already exists, skipping") would go to standard error, outside the server's log.
  PQsetNoticeProcessor(
      conn_, [](void*, const char*) {}, nullptr);
  // A reply is sent after its commit is on the server's disk, whatever the server's default; a
  // statement stuck behind a lock or a sick server ends instead of holding its request forever.
  Execute("SET synchronous_commit TO on; SET statement_timeout TO '" + std::to_string(kStatementTimeoutSeconds) + "s'");
}

void PgConnection::Close() {
  if (conn_) PQfinish(conn_);
  conn_ = nullptr;
  prepared_.clear();
}

PgResult PgConnection::Run(const PgStatement& statement, const PgParams& params) {
  Open();
  int count = static_cast<int>(params.Values().size());
  if (!prepared_.contains(statement.name)) {
    Check(PQprepare(conn_, statement.name, statement.sql, count, nullptr), statement.name);
    prepared_.emplace(statement.name);
  }
  std::vector<const char*> values;
  values.reserve(params.Values().size());
  for (const std::optional<std::string>& value : params.Values()) values.push_back(value ? value->c_str() : nullptr);
  return Check(PQexecPrepared(conn_, statement.name, count, values.data(), nullptr, nullptr, 0), statement.name);
}

PgResult PgConnection::Execute(std::string_view sql) {
  Open();
  return Check(PQexec(conn_, std::string(sql).c_str()), sql.substr(0, 40));
}

void PgConnection::ExecuteTransaction(std::string_view sql) {
  try {
    Execute("BEGIN;\n" + std::string(sql) + ";\nCOMMIT;");
  } catch (const PgError&) {
    try {
      if (conn_) Execute("ROLLBACK");
    } catch (const PgError&) {
      Close();  // which ends the transaction too
    }
    throw;
  }
}

std::string PgConnection::QuoteIdentifier(std::string_view name) {
  Open();
  char* quoted = PQescapeIdentifier(conn_, name.data(), name.size());
  if (!quoted) throw PgError(std::string("cannot quote a name: ") + PQerrorMessage(conn_), "", false);
  std::string text = quoted;
  PQfreemem(quoted);
  return text;
}

PgResult PgConnection::Check(pg_result* raw, std::string_view what) {
  PgResult result(raw);
  ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
  const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
  // The primary message only: the detail lines quote the values of the row (a device id, a
  // digest), which stay out of the log.
  const char* primary = raw ? PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  std::string message = WithoutTrailingSpace(primary ? primary : PQerrorMessage(conn_));
  bool lost = PQstatus(conn_) != CONNECTION_OK;
  if (lost) Close();
  std::string code = state ? state : "";
  throw PgError("PostgreSQL failed at " + std::string(what) + ": " + message + (code.empty() ? "" : " (" + code + ")"),
                code, lost);
}
