// ThirdLoginRequestEntity: the account-link reply, {"user": {...}}; without a user when the
// reply names none.
#pragma once

#include <optional>
#include <string_view>

#include "net/UserInfo.h"

struct ThirdLoginRequestEntity {
  std::optional<UserInfo> user;

  // ResponseFormatError when the text is not a JSON object or "user" is not a user record.
  static ThirdLoginRequestEntity FromJson(std::string_view text);
};
