// ResponseFormatError: a reply (or an opened reply envelope) that is not the JSON its parser
// expects: not JSON at all, not an object, or a member of the wrong kind. The parsers of the
// request layer throw it before anything of the reply is applied.
#pragma once

#include <stdexcept>

class ResponseFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
