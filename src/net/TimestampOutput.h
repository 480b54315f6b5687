// TimestampOutput: the server-time reply. Its entity is parsed from the text on each read while
// the text is not empty; otherwise the last parsed one (none before the first parse).
#pragma once

#include <optional>

#include "net/RequestOutput.h"
#include "net/TimestampRequestEntity.h"

class TimestampOutput : public RequestOutput {
 public:
  // ResponseFormatError when the text does not read (the last parsed entity stays).
  const std::optional<::TimestampRequestEntity>& TimestampRequestEntity() const;

 private:
  mutable std::optional<::TimestampRequestEntity> entity_;
};
