// ThirdLoginApiRequestOutput: the account-link reply. Its entity is parsed from the text on each
// read while the text is not empty; otherwise the last parsed one (at first, one with no user).
#pragma once

#include "net/RequestOutput.h"
#include "net/ThirdLoginRequestEntity.h"

class ThirdLoginApiRequestOutput : public RequestOutput {
 public:
  // ResponseFormatError when the text does not read (the last parsed entity stays).
  const ::ThirdLoginRequestEntity& ThirdLoginRequestEntity() const;

 private:
  mutable ::ThirdLoginRequestEntity entity_;
};
