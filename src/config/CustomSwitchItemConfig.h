// CustomSwitchItemConfig: one interstitial placement's remote rule: its switch (0 forbids it)
// and the interval between its interstitials.
#pragma once

#include <cstdint>

struct CustomSwitchItemConfig {
  int32_t interval = 0;
  int32_t switch_control = 0;

  bool operator==(const CustomSwitchItemConfig&) const = default;
};
