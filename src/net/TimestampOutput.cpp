/*
 * Parses the stored text before assigning it, so a throw leaves entity_ unchanged.
 */
#include "net/TimestampOutput.h"

const std::optional<TimestampRequestEntity>& TimestampOutput::TimestampRequestEntity() const {
  if (!output().empty()) entity_ = ::TimestampRequestEntity::FromJson(output());
  return entity_;
}
