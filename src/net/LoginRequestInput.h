// LoginRequestInput: the body of the device login, 18 members read from the device profile
// (UserBasicInfo) when the body is written, so a retry sends what is current then.
#pragma once

#include <cstdint>
#include <string>

#include "net/RequestInput.h"

class LoginRequestInput : public RequestInput {
 public:
  std::string app_pkg() const;
  std::string app_id() const;
  std::string app_version() const;
  std::string idfa() const;
  std::string idfv() const;
  std::string country() const;
  std::string platform() const;
  std::string language() const;
  int32_t timezone() const;
  std::string mcc_mnc() const;
  std::string carrier() const;
  std::string os_version() const;
  std::string device_model() const;
  std::string device_name() const;
  std::string resolution() const;
  // Empty before the first successful login.
  std::string uid() const;
  std::string gaid() const;
  // Stores the attribution SDK's device id as UserAndroidId when none is stored yet.
  std::string android_id() const;

  std::string ToJson() const override;
};
