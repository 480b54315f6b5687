// KibanaUserActiveRequestInput: the body of the active-user report. Every member is filled from
// the user profile when the body is built, the time included, so a body says when it was made.
#pragma once

#include <string>

#include "net/RequestInput.h"

class KibanaUserActiveRequestInput : public RequestInput {
 public:
  // Reads the profile and the device clock now.
  KibanaUserActiveRequestInput();

  std::string uid;
  std::string app_pkg;
  std::string app_id;
  std::string app_version;
  std::string platform;
  std::string country;
  // Device UTC milliseconds as decimal text (the report time base).
  std::string timestamp_milli;

  std::string ToJson() const override;
};
