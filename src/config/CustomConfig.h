// CustomConfig: the remote interstitial rules of the login answer ("interstitial_switch"): the
// master switch and interval, and the rules of the shop, milestone and reward closings. After a
// login they replace the base configuration's interstitial entries for the rest of the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/CustomSwitchItemConfig.h"

struct CustomConfig {
  int32_t switch_control = 0;
  int32_t time_interval = 0;
  CustomSwitchItemConfig shop_close;
  CustomSwitchItemConfig milestone_close;
  CustomSwitchItemConfig reward_close;

  // The record's JSON text.
  std::string toString() const;

  // Reads the JSON object; a member it leaves out (or null) keeps the value of `fallback`, so a
  // partial answer changes only what it names. ResponseFormatError when the text is not an
  // object or a member is of another kind.
  static CustomConfig FromJson(std::string_view text, const CustomConfig& fallback);

  bool operator==(const CustomConfig&) const = default;
};
