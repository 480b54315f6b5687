// TimestampOperation: the game server's clock. The query carries the application id, the package
// identifier and the device country, inserted as they are (the server takes them unescaped).
#pragma once

#include "net/RequestOperation.h"

class TimestampOperation final : public RequestOperation {
 public:
  static constexpr const char* ROUTE = "/qb_auth/timestamp?";

  // ROUTE + "app_id={0}&app_pkg={1}&country={2}", the values read when asked.
  std::string Route() const override;
  ::Method Method() const override { return Method::Get; }
};
