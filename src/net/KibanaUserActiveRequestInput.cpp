/*
 * Fills the report body once, in the constructor, and then only writes it out, so writing the same
 * object twice gives the same timestamp.
 */
#include "net/KibanaUserActiveRequestInput.h"

#include <nlohmann/json.hpp>

#include "state/TimeUtils.h"
#include "state/UserBasicInfo.h"

KibanaUserActiveRequestInput::KibanaUserActiveRequestInput() {
  UserBasicInfo& info = UserBasicInfo::Instance();
  uid = info.GetUID();
  app_pkg = info.GetAppPkg();
  app_id = info.GetAppId();
  app_version = info.GetAppVersion();
  platform = info.GetPlatform();
  country = info.GetCountry();
  timestamp_milli = std::to_string(TimeUtils::GetCurrentUTCMilliSeconds());
}

std::string KibanaUserActiveRequestInput::ToJson() const {
  // The ordered type writes the members in the order they are assigned below; plain json would
  // sort them by name.
  nlohmann::ordered_json body;
  body["uid"] = uid;
  body["app_pkg"] = app_pkg;
  body["app_id"] = app_id;
  body["app_version"] = app_version;
  body["platform"] = platform;
  body["country"] = country;
  body["timestamp_milli"] = timestamp_milli;
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
