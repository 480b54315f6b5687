// RequestInput: the body of a request. ToJson writes the body's members by name (strings as
// JSON strings, integers as numbers); a body whose members are computed reads them at send time.
// The base has no members and writes "{}".
#pragma once

#include <string>

class RequestInput {
 public:
  virtual ~RequestInput() = default;

  virtual std::string ToJson() const;
};
