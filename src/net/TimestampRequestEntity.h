// TimestampRequestEntity: the server-time reply, {"data": {"timestamp", "timestamp_milli"}};
// without data when the reply carries none.
#pragma once

#include <optional>
#include <string_view>

#include "state/ServerTime.h"

struct TimestampRequestEntity {
  std::optional<ServerTime> data;

  // ResponseFormatError when the text is not a JSON object or "data" is not a server time.
  static TimestampRequestEntity FromJson(std::string_view text);
};
