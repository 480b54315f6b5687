// SendCountryAPIInput: the body of the country report: the user and application fields, read
// when the body is written, and the country the caller found.
#pragma once

#include <string>

#include "net/RequestInput.h"

class SendCountryAPIInput : public RequestInput {
 public:
  std::string uid() const;
  std::string app_pkg() const;
  std::string app_id() const;
  std::string app_version() const;
  std::string country;

  std::string ToJson() const override;
};
