/*
 * Reparses the text into one mutable member, so a returned reference changes with later reads.
 */
#include "net/ThirdLoginApiRequestOutput.h"

const ThirdLoginRequestEntity& ThirdLoginApiRequestOutput::ThirdLoginRequestEntity() const {
  if (!output().empty()) entity_ = ::ThirdLoginRequestEntity::FromJson(output());
  return entity_;
}
