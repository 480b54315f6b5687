#include "config/CustomConfig.h"

#include "net/JsonFields.h"
#include "platform/engine/Text.h"

namespace {

nlohmann::json ItemJson(const CustomSwitchItemConfig& item) {
  return nlohmann::json{{"interval", item.interval}, {"switch_control", item.switch_control}};
}

void ReadItem(const nlohmann::json& rules, const char* name, CustomSwitchItemConfig& item) {
  const nlohmann::json* member = JsonFields::Member(rules, name);
  if (!member) return;
  if (!member->is_object())
    throw ResponseFormatError(engine::Text::Quoted(name) + " is not a JSON object: " + member->dump());
  JsonFields::Read(*member, "interval", item.interval);
  JsonFields::Read(*member, "switch_control", item.switch_control);
}

}  // namespace

std::string CustomConfig::toString() const {
  nlohmann::json json{{"switch_control", switch_control},
                      {"time_interval", time_interval},
                      {"shop_close", ItemJson(shop_close)},
                      {"milestone_close", ItemJson(milestone_close)},
                      {"reward_close", ItemJson(reward_close)}};
  return json.dump();
}

CustomConfig CustomConfig::FromJson(std::string_view text, const CustomConfig& fallback) {
  nlohmann::json rules = JsonFields::ParseObject(text, "interstitial_switch");
  CustomConfig config = fallback;
  JsonFields::Read(rules, "switch_control", config.switch_control);
  JsonFields::Read(rules, "time_interval", config.time_interval);
  ReadItem(rules, "shop_close", config.shop_close);
  ReadItem(rules, "milestone_close", config.milestone_close);
  ReadItem(rules, "reward_close", config.reward_close);
  return config;
}
