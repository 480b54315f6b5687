// ServerTime: the game server's clock as its timestamp answer reports it, JSON members
// "timestamp" (UTC seconds since 1970) and "timestamp_milli" (the same in milliseconds).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct ServerTime {
  // The text is not JSON, not an object, or lacks an integer member.
  class FormatError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  int64_t timestamp = 0;
  int64_t timestamp_milli = 0;

  // The record as JSON text: {"timestamp":...,"timestamp_milli":...}.
  std::string toString() const;
  // Reads a JSON object with both members; other members are ignored.
  static ServerTime FromJson(std::string_view json);
};
