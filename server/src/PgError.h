// PgError: a failure of PostgreSQL or of the way to it, with its SQLSTATE ("" when the connection
// itself failed). Transient() tells the failures worth one more try: a lost or refused connection,
// a server shutting down, a serialization failure or deadlock.
#pragma once

#include <string>

#include "StoreError.h"

class PgError : public StoreError {
 public:
  PgError(const std::string& message, std::string sqlState, bool connectionLost)
      : StoreError(message), sqlState_(std::move(sqlState)), connectionLost_(connectionLost) {}

  const std::string& SqlState() const { return sqlState_; }
  bool ConnectionLost() const { return connectionLost_; }
  bool Transient() const;

 private:
  std::string sqlState_;
  bool connectionLost_;
};
