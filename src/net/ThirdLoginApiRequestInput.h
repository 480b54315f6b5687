// ThirdLoginApiRequestInput: the body of the account-link request: the stored user id, the
// external account kind (always "facebook") and the stored access token of that account.
#pragma once

#include <string>

#include "net/RequestInput.h"

class ThirdLoginApiRequestInput : public RequestInput {
 public:
  static constexpr const char* CREDENTIAL = "facebook";

  std::string uid() const;
  std::string credential() const { return CREDENTIAL; }
  std::string access_token() const;

  std::string ToJson() const override;
};
