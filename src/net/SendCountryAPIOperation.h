// SendCountryAPIOperation: reports the player's country; the reply is not read.
#pragma once

#include "net/RequestOperation.h"

class SendCountryAPIOperation final : public RequestOperation {
 public:
  std::string Route() const override { return "/qb_auth/auth_reattrb"; }
  ::Method Method() const override { return Method::Post; }
};
