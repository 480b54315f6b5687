// ErrorMessageEntity: the error object the game server puts in the body of a refusal,
// {"code": ..., "message": ...}.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct ErrorMessageEntity {
  std::string code;
  std::string message;

  // The object of a refusal's body; nullopt when the body is not a JSON object. A member that
  // is missing or not text reads as empty (servers send numeric codes too).
  static std::optional<ErrorMessageEntity> FromJson(std::string_view body);
};
