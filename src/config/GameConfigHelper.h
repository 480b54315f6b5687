// GameConfigHelper: applies the login answer: opens its envelope (keeping the session token),
// stores the server's user id, account id and user type, overrides the base configuration's
// interstitial entries for the rest of the run, and hands the ad placement ids on. A known user
// type, once stored, stays whatever later answers say. Main thread; lives for the process.
//
// The event reports and the ad formats are set up through RemoteSetUp, which the start-up
// connects; a part left unconnected is skipped.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "config/CustomConfig.h"
#include "ui/Singleton.h"

class GameConfigHelper : public Singleton<GameConfigHelper> {
 public:
  // The numbers are the game's; the member name is what UserType stores.
  enum class UserType { unknown = 0, lady = 1, money = 2, dev = 3 };
  static std::string_view UserTypeName(UserType type);

  struct RemoteSetUp {
    // Called each time an answer with a user is applied (the server event reports).
    std::function<void()> initEventReporting{};
    // Called with a placement id of the answer, for the rewarded video, interstitial and banner.
    std::function<void(const std::string& placementId)> initVideoAds{};
    std::function<void(const std::string& placementId)> initInterstitalAds{};
    std::function<void(const std::string& placementId)> initBannerAds{};
  };
  void SetRemoteSetUp(RemoteSetUp setUp) { remoteSetUp_ = std::move(setUp); }

  // --- the login answer
  // Applies the raw answer text. An answer that does not open (CipherError) or does not read
  // (ResponseFormatError) throws; nothing after the failing step is applied.
  void ParseJson(std::string_view jsonStr);
  // Opens the envelope: stores the meta block's session_token as SessinToken and returns the
  // data block's plaintext. The token is stored before the data block is opened.
  std::string DecodeResponse(std::string_view outputStr);
  // True only when the value exists, is a JSON object and has the key.
  static bool JsonDataContainsKey(const nlohmann::json* value, std::string_view key);
  // "u_lady", "u_money", "u_dev" select lady, money, dev; any other text unknown. Stores the
  // result's member name as UserType.
  void InitUserType(std::string_view temp);
  // Writes the eight interstitial entries of the base configuration.
  static void ApplyInterstitialSwitch(const CustomConfig& config);

  // --- state
  // An answer with a user has been applied in this run.
  bool IsLogin() const { return isLogin; }
  bool IsULady() const { return isULady; }
  UserType curType() const { return _curType; }

 private:
  friend class Singleton<GameConfigHelper>;
  GameConfigHelper() = default;

  void ApplyUser(const nlohmann::json& user);
  void ApplyConfig(const nlohmann::json& config);

  bool isLogin = false;
  bool isULady = false;
  UserType _curType = UserType::unknown;
  RemoteSetUp remoteSetUp_;
};
