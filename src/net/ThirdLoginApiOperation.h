// ThirdLoginApiOperation: links an external account to the user; needs the bearer token.
#pragma once

#include "net/RequestOperation.h"

class ThirdLoginApiOperation final : public RequestOperation {
 public:
  std::string Route() const override { return "/qb_auth/auth_co"; }
  ::Method Method() const override { return Method::Post; }
};
