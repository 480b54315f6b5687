/*
 * Looks for eight fixed identifiers in the device's model text, which the overload without
 * arguments takes from the native helper.
 */
#include "ui/AdjustIphoneXUtils.h"

#include <array>

#include "platform/sdk/NativeHelper.h"

namespace AdjustIphoneXUtils {

bool IsIphoneXScreen() { return IsIphoneXScreen(sdk::NativeHelper::DeviceModel()); }

bool IsIphoneXScreen(std::string_view deviceModel) {
  static constexpr std::array<std::string_view, 8> kNotchedModels = {
      "iPhone10,3", "iPhone10,6", "iPhone11,6", "iPhone11,8", "iPhone11,2", "iPhone12,1", "iPhone12,3", "iPhone12,5"};
  // A substring is enough, but letter case must match.
  for (std::string_view model : kNotchedModels)
    if (deviceModel.find(model) != std::string_view::npos) return true;
  return false;
}

}  // namespace AdjustIphoneXUtils
