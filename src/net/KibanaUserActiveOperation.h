// KibanaUserActiveOperation: the active-user report; the reply is not read.
#pragma once

#include "net/RequestOperation.h"

class KibanaUserActiveOperation final : public RequestOperation {
 public:
  std::string Route() const override { return "/qb_report/activities/user_active"; }
  ::Method Method() const override { return Method::Post; }
};
