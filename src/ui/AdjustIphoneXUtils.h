// AdjustIphoneXUtils: whether the device is one of the phone models with a screen notch, so
// that windows can keep their top bar clear of it.
#pragma once

#include <string_view>

namespace AdjustIphoneXUtils {

// True when the device model text contains one of the notched models' identifiers.
bool IsIphoneXScreen();
// The same test on a given model text.
bool IsIphoneXScreen(std::string_view deviceModel);

}  // namespace AdjustIphoneXUtils
