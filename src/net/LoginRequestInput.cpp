/*
 * Writes the device login body from the shared user profile. The class holds no values of its own:
 * each getter asks UserBasicInfo again, and ToJson calls the getters one after another, so two
 * bodies made from one object can differ if the profile changed in between.
 */
#include "net/LoginRequestInput.h"

#include <nlohmann/json.hpp>

#include "state/UserBasicInfo.h"

namespace {

// Fetches the profile on each call rather than keeping a reference, so building a
// LoginRequestInput does not touch the profile.
UserBasicInfo& Info() { return UserBasicInfo::Instance(); }

}  // namespace

std::string LoginRequestInput::app_pkg() const { return Info().GetAppPkg(); }
std::string LoginRequestInput::app_id() const { return Info().GetAppId(); }
std::string LoginRequestInput::app_version() const { return Info().GetAppVersion(); }
std::string LoginRequestInput::idfa() const { return Info().GetIDFA(); }
std::string LoginRequestInput::idfv() const { return Info().GetIDFV(); }
std::string LoginRequestInput::country() const { return Info().GetCountry(); }
std::string LoginRequestInput::platform() const { return Info().GetPlatform(); }
std::string LoginRequestInput::language() const { return Info().GetLanguage(); }
int32_t LoginRequestInput::timezone() const { return Info().GetTimeZone(); }
std::string LoginRequestInput::mcc_mnc() const { return Info().GetMcc_Mnc(); }
std::string LoginRequestInput::carrier() const { return Info().GetCarrier(); }
std::string LoginRequestInput::os_version() const { return Info().GetOsVersion(); }
std::string LoginRequestInput::device_model() const { return Info().GetDeviceModel(); }
std::string LoginRequestInput::device_name() const { return Info().GetDeviceName(); }
std::string LoginRequestInput::resolution() const { return Info().GetResolution(); }
std::string LoginRequestInput::uid() const { return Info().GetUID(); }
std::string LoginRequestInput::gaid() const { return Info().GetGaid(); }
std::string LoginRequestInput::android_id() const { return Info().GetAndroidId(); }

std::string LoginRequestInput::ToJson() const {
  // Keeps the members in the order of the assignments below, where plain json would sort them by
  // name.
  nlohmann::ordered_json body;
  body["app_pkg"] = app_pkg();
  body["app_id"] = app_id();
  body["app_version"] = app_version();
  body["idfa"] = idfa();
  body["idfv"] = idfv();
  body["country"] = country();
  body["platform"] = platform();
  body["language"] = language();
  // The one member written as a JSON number; the others are text, so an empty one is sent as ""
  // and not left out.
  body["timezone"] = timezone();
  body["mcc_mnc"] = mcc_mnc();
  body["carrier"] = carrier();
  body["os_version"] = os_version();
  body["device_model"] = device_model();
  body["device_name"] = device_name();
  body["resolution"] = resolution();
  body["uid"] = uid();
  body["gaid"] = gaid();
  body["android_id"] = android_id();
  // Device texts may hold bytes that are not valid UTF-8. The replace handler writes U+FFFD for
  // them, where the default handler would throw and no body would be made.
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
