// NetworkError: why a request failed, as every failure callback receives it (by value). `code`
// is the HTTP status of the reply, 0 when no reply came at all: the domain failover keys on that.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The numbers are the game's.
enum class ErrorState { Unknown = 0, Error = 1, Aborted = 2, ConnectionTimedOut = 3, TimedOut = 4 };

// The member's name ("Unknown", "ConnectionTimedOut", ...).
std::string_view ErrorStateName(ErrorState state);

struct NetworkError {
  ErrorState state = ErrorState::Unknown;
  int32_t code = 0;
  std::string message;

  // "Request state :<state>\n Return code:<code>\n  message:<message>".
  std::string ToString() const;

  bool operator==(const NetworkError&) const = default;
};
