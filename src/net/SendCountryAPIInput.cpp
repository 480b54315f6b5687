/*
 * Builds the country report from the UserBasicInfo singleton, asked at each write, and from the
 * country stored beforehand by the caller.
 */
#include "net/SendCountryAPIInput.h"

#include <nlohmann/json.hpp>

#include "state/UserBasicInfo.h"

std::string SendCountryAPIInput::uid() const { return UserBasicInfo::Instance().GetUID(); }
std::string SendCountryAPIInput::app_pkg() const { return UserBasicInfo::Instance().GetAppPkg(); }
std::string SendCountryAPIInput::app_id() const { return UserBasicInfo::Instance().GetAppId(); }
std::string SendCountryAPIInput::app_version() const { return UserBasicInfo::Instance().GetAppVersion(); }

std::string SendCountryAPIInput::ToJson() const {
  nlohmann::ordered_json body;
  body["uid"] = uid();
  body["app_pkg"] = app_pkg();
  body["app_id"] = app_id();
  body["app_version"] = app_version();
  body["country"] = country;
  // The replace handler turns invalid UTF-8 into U+FFFD, where the default strict handler would
  // throw.
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
