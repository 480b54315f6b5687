// UserBasicInfo: the identity and device fields that requests to the game server and event
// reports carry, in one place. Each value is read when asked for, from the player data, the
// application, the device-identity helpers or the attribution SDK; nothing is kept here except
// a replacement source of the language code. Main thread; created on first use.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/Singleton.h"

class UserBasicInfo : public Singleton<UserBasicInfo> {
 public:
  using LanguageCodeSource = std::function<std::string()>;

  // --- application
  std::string GetAppPkg();
  // ApplicationId of the network record.
  std::string GetAppId();
  std::string GetAppVersion();
  // Always "Android": the server knows the game by that platform.
  std::string GetPlatform();

  // --- device
  std::string GetCountry();
  // Two-letter code of the device's system language (LanguageHelper; "EN" for one without a code).
  std::string GetLanguage();
  // Replaces where the code comes from; an empty source restores the system language's.
  void SetLanguageCodeSource(LanguageCodeSource source) { languageCodeSource_ = std::move(source); }
  // Whole hours of the standard UTC offset, the fraction dropped toward zero (+5:30 gives 5).
  int GetTimeZone();
  std::string GetOsVersion();
  std::string GetDeviceModel();
  std::string GetDeviceName();
  std::string GetResolution();
  // Always empty: the game sends no carrier data.
  std::string GetMcc_Mnc();
  std::string GetCarrier();

  // --- advertising and device ids
  // Empty off iOS (the SDK gives none on Android); on iOS the advertising id the SDK delivered.
  std::string GetIDFA();
  // The attribution SDK's own device id.
  std::string GetIDFV();
  std::string GetGaid();
  // The stored UserAndroidId; when none is stored yet, the SDK's device id, stored from then on.
  std::string GetAndroidId();

  // --- account
  std::string GetUID();
  void ResetUID();
  std::string GetUserAccessToken();
  void SetUserAccessToken(std::string_view tokens);
  std::string GetUserEmail();
  void SetUserEmail(std::string_view email);
  // nullopt while no name is stored (the empty text counts as none).
  std::optional<std::string> GetUserName();
  void SetUserName(std::string_view userName);
  std::string GetUserAvatar();
  void SetUserAvatar(std::string_view avatar);

 private:
  friend class Singleton<UserBasicInfo>;
  UserBasicInfo() = default;

  LanguageCodeSource languageCodeSource_;
};
