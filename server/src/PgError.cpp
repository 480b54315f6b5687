#include "PgError.h"

bool PgError::Transient() const {
  if (connectionLost_) return true;
  // 08: connection exceptions; 57P01-57P03: the server shuts down, crashed, or is not ready yet;
  // 53300: too many connections; 40001 and 40P01: the transaction lost a race and may run again.
  return sqlState_.starts_with("08") || sqlState_ == "57P01" || sqlState_ == "57P02" || sqlState_ == "57P03" ||
         sqlState_ == "53300" || sqlState_ == "40001" || sqlState_ == "40P01";
}
