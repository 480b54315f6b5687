#include "config/GameConfigHelper.h"

#include <optional>

#include "config/AutoCsvReaderManager.h"
#include "config/GameConfigConst.h"
#include "config/NetworkConfigLoader.h"
#include "net/AESUtils.h"
#include "net/JsonFields.h"
#include "net/MetaEntity.h"
#include "net/ResponseEntryptOutput.h"
#include "net/UserInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "state/CommonDataHandler.h"
#include "ui/MessageManager.h"

namespace {

using engine::Text::Trim;

// The unknown type is not in the list, so a stored "unknown" counts as no type and a later answer
// may still replace it.
std::optional<GameConfigHelper::UserType> KnownUserType(std::string_view name) {
  using UserType = GameConfigHelper::UserType;
  for (UserType type : {UserType::lady, UserType::money, UserType::dev})
    if (name == GameConfigHelper::UserTypeName(type)) return type;
  return std::nullopt;
}

// The table's values as the fallback of an answer that leaves members out.
CustomConfig CurrentInterstitialSwitch() {
  const BaseConfigCSVAutoModel& base = AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative();
  CustomConfig config;
  // Each pair gives interval first and switch_control second, the order in which
  // CustomSwitchItemConfig declares them. The mapping must mirror ApplyInterstitialSwitch, or a
  // member the answer leaves out would be written back to the wrong entry.
  config.milestone_close = {base.interstitial_ad_milestone_interval, base.interstitial_ad_milestone_control};
  config.reward_close = {base.interstitial_ad_show_time, base.interstitial_ad_show_time_control};
  config.shop_close = {base.interstitial_ad_shop_show_time, base.interstitial_ad_shop_control};
  config.time_interval = base.interstitial_ad_interval_time;
  config.switch_control = base.interstitial_ad_control;
  return config;
}

}  // namespace

std::string_view GameConfigHelper::UserTypeName(UserType type) {
  switch (type) {
    case UserType::unknown: return "unknown";
    case UserType::lady: return "lady";
    case UserType::money: return "money";
    case UserType::dev: return "dev";
  }
  return "unknown";
}

void GameConfigHelper::ParseJson(std::string_view jsonStr) {
  nlohmann::json root = JsonFields::ParseObject(DecodeResponse(jsonStr), "the login answer's data");
  // An answer without a user key still has its config applied; a user key holding null ends the
  // method.
  if (JsonDataContainsKey(&root, GameConfigConst::USER)) {
    const nlohmann::json& user = root[GameConfigConst::USER];
    if (user.is_null()) return;  // a user block that says nothing: nothing more is applied
    ApplyUser(user);
  }
  if (JsonDataContainsKey(&root, GameConfigConst::CONFIG)) ApplyConfig(root[GameConfigConst::CONFIG]);
}

void GameConfigHelper::ApplyUser(const nlohmann::json& userJson) {
  UserInfo user = userJson.get<UserInfo>();
  CommonDataHandler& data = CommonDataHandler::Instance();
  // A known stored type wins and user.utype is then ignored; otherwise InitUserType takes the
  // answer's type and stores it.
  if (std::optional<UserType> stored = KnownUserType(data.UserType()))
    _curType = *stored;
  else
    InitUserType(user.utype);
  // Both _curType and isULady are set before the message goes out, so a receiver that asks this
  // helper sees the new type. The message is sent again for each such answer.
  isULady = _curType == UserType::lady;
  if (isULady) MessageManager::Instance().SendMessage(MessageName::UserTypeChangeAction, {});
  data.SetUserId(user.uid);
  data.SetRId(user.rid);
  // The ids are stored before this call, so the reporting set-up can already read them.
  if (remoteSetUp_.initEventReporting) remoteSetUp_.initEventReporting();
  isLogin = true;
}

void GameConfigHelper::ApplyConfig(const nlohmann::json& config) {
  if (JsonDataContainsKey(&config, GameConfigConst::CUSTOM_CONFIG)) {
    const nlohmann::json& custom = config[GameConfigConst::CUSTOM_CONFIG];
    if (JsonDataContainsKey(&custom, GameConfigConst::Interstitial_Switch)) {
      const nlohmann::json& rules = custom[GameConfigConst::Interstitial_Switch];
      // Rules that are not an object are skipped, but an object with a member of the wrong kind
      // throws here, and then no placement id is handed on.
      if (rules.is_object())
        ApplyInterstitialSwitch(CustomConfig::FromJson(JsonFields::Dump(rules), CurrentInterstitialSwitch()));
    }
  }
  struct Format {
    const char* key;
    const std::function<void(const std::string&)>& init;
  };
  const Format formats[] = {{GameConfigConst::VIDEO_CONFIG, remoteSetUp_.initVideoAds},
                            {GameConfigConst::INTERSTITAL_CONFIG, remoteSetUp_.initInterstitalAds},
                            {GameConfigConst::BANNER_CONFIG, remoteSetUp_.initBannerAds}};
  for (const Format& format : formats) {
    if (!JsonDataContainsKey(&config, format.key)) continue;
    const nlohmann::json& block = config[format.key];
    if (!JsonDataContainsKey(&block, "all_placement_id")) continue;
    const nlohmann::json& id = block["all_placement_id"];
    if (!id.is_string()) {
      engine::Log::Warning("GameConfigHelper: ", format.key, ".all_placement_id is not text: ", id.dump());
      continue;
    }
    if (format.init) format.init(id.get<std::string>());
  }
}

void GameConfigHelper::ApplyInterstitialSwitch(const CustomConfig& config) {
  BaseConfigCSVAutoModel& base = AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative();
  base.interstitial_ad_milestone_interval = config.milestone_close.interval;
  base.interstitial_ad_milestone_control = config.milestone_close.switch_control;
  base.interstitial_ad_show_time = config.reward_close.interval;
  base.interstitial_ad_show_time_control = config.reward_close.switch_control;
  base.interstitial_ad_shop_show_time = config.shop_close.interval;
  base.interstitial_ad_shop_control = config.shop_close.switch_control;
  base.interstitial_ad_interval_time = config.time_interval;
  base.interstitial_ad_control = config.switch_control;
}

std::string GameConfigHelper::DecodeResponse(std::string_view outputStr) {
  ResponseEntryptOutput envelope = ResponseEntryptOutput::FromJson(outputStr);
  const std::string& secretKey = NetworkConfigLoader::Instance().SecretKey();
  std::string meta = AESUtils::DecryptDataFromNet(envelope.meta, secretKey);
  // The trimmed view points into meta, so meta is kept in a local while it is read.
  MetaEntity entity = MetaEntity::FromJson(Trim(meta));
  CommonDataHandler::Instance().SetSessinToken(entity.session_token);
  return AESUtils::DecryptDataFromNet(envelope.data, secretKey);
}

bool GameConfigHelper::JsonDataContainsKey(const nlohmann::json* value, std::string_view key) {
  return value && value->is_object() && value->contains(key);
}

// The answer's names carry a prefix that the stored ones lack: "u_money" is stored as "money", the
// form KnownUserType reads back.
void GameConfigHelper::InitUserType(std::string_view temp) {
  if (temp == "u_lady")
    _curType = UserType::lady;
  else if (temp == "u_money")
    _curType = UserType::money;
  else if (temp == "u_dev")
    _curType = UserType::dev;
  else
    _curType = UserType::unknown;
  CommonDataHandler::Instance().SetUserType(UserTypeName(_curType));
}
