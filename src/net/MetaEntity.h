// MetaEntity: the opened "meta" block of the login envelope: the session token that later
// requests send as their bearer token.
#pragma once

#include <string>
#include <string_view>

struct MetaEntity {
  std::string session_token;

  // ResponseFormatError when the text is not a JSON object with a text "session_token".
  static MetaEntity FromJson(std::string_view text);
};
