#include "state/UserBasicInfo.h"

#include "analytics/AttributionHelper.h"
#include "config/LanguageHelper.h"
#include "config/NetworkConfigLoader.h"
#include "net/AndroidToolHelper.h"
#include "net/DeviceHelper.h"
#include "net/PlatformUtils.h"
#include "platform/engine/Application.h"
#include "platform/sdk/NativeHelper.h"
#include "state/CommonDataHandler.h"

std::string UserBasicInfo::GetAppPkg() { return engine::Application::identifier(); }

std::string UserBasicInfo::GetAppId() { return NetworkConfigLoader::Instance().ApplicationId(); }

std::string UserBasicInfo::GetAppVersion() { return engine::Application::version(); }

std::string UserBasicInfo::GetPlatform() { return "Android"; }

std::string UserBasicInfo::GetCountry() { return AndroidToolHelper::getCountry(); }

std::string UserBasicInfo::GetLanguage() {
  if (languageCodeSource_) return languageCodeSource_();
  return LanguageHelper::Get2LetterISOCodeFromSystemLanguage();
}

int UserBasicInfo::GetTimeZone() {
  // Integer division truncates toward zero: -3:30 gives -3, not -4.
  return static_cast<int>(sdk::NativeHelper::StandardUtcOffsetSeconds() / 3600);
}

std::string UserBasicInfo::GetOsVersion() { return sdk::NativeHelper::OperatingSystem(); }

std::string UserBasicInfo::GetDeviceModel() { return sdk::NativeHelper::DeviceModel(); }

std::string UserBasicInfo::GetDeviceName() { return sdk::NativeHelper::DeviceName(); }

std::string UserBasicInfo::GetResolution() { return DeviceHelper::getDeviceResolution(); }

std::string UserBasicInfo::GetMcc_Mnc() { return {}; }

std::string UserBasicInfo::GetCarrier() { return {}; }

std::string UserBasicInfo::GetIDFA() {
  // The stand-in SDK answers the advertising id only by callback; the start-up keeps what it
  // delivered as GoogleAdvertiseId, which on iOS is the IDFA.
  if (!PlatformUtils::IsIOSPlatform()) return {};
  // The same stored value GetGaid returns, which has no platform check.
  return CommonDataHandler::Instance().GoogleAdvertiseId();
}

std::string UserBasicInfo::GetIDFV() { return AttributionHelper::Instance().Sdk().DeviceId(); }

std::string UserBasicInfo::GetGaid() { return CommonDataHandler::Instance().GoogleAdvertiseId(); }

std::string UserBasicInfo::GetAndroidId() {
  CommonDataHandler& data = CommonDataHandler::Instance();
  std::string androidId = data.UserAndroidId();
  // Once a non-empty id is stored it wins, even if GetIDFV later answers differently. If GetIDFV
  // gives an empty text, the stored id stays empty and the next call tries again.
  if (androidId.empty()) {
    androidId = GetIDFV();
    data.SetUserAndroidId(androidId);
  }
  return androidId;
}

std::string UserBasicInfo::GetUID() { return CommonDataHandler::Instance().UserId(); }

// Empties the user id only; the access token, name, email and avatar keep their values.
void UserBasicInfo::ResetUID() { CommonDataHandler::Instance().SetUserId(""); }

std::string UserBasicInfo::GetUserAccessToken() { return CommonDataHandler::Instance().UserAccessToken(); }

void UserBasicInfo::SetUserAccessToken(std::string_view tokens) {
  CommonDataHandler::Instance().SetUserAccessToken(tokens);
}

std::string UserBasicInfo::GetUserEmail() { return CommonDataHandler::Instance().UserEmailString(); }

void UserBasicInfo::SetUserEmail(std::string_view email) { CommonDataHandler::Instance().SetUserEmailString(email); }

std::optional<std::string> UserBasicInfo::GetUserName() {
  std::string name = CommonDataHandler::Instance().UserName();
  // An empty name counts as no name, so callers can't tell one set to "" from one that was never
  // set.
  if (name.empty()) return std::nullopt;
  return name;
}

void UserBasicInfo::SetUserName(std::string_view userName) { CommonDataHandler::Instance().SetUserName(userName); }

std::string UserBasicInfo::GetUserAvatar() { return CommonDataHandler::Instance().UserAvatar(); }

void UserBasicInfo::SetUserAvatar(std::string_view avatar) { CommonDataHandler::Instance().SetUserAvatar(avatar); }
