// LoginOperation: the anonymous device login; its reply is the encrypted envelope.
#pragma once

#include "net/RequestOperation.h"

class LoginOperation final : public RequestOperation {
 public:
  std::string Route() const override { return "/qb_auth/auth_user"; }
  ::Method Method() const override { return Method::Post; }
};
