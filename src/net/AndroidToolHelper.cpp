/*
 * Passes each request on to sdk::NativeHelper after testing for Android, so the helper is not
 * called on other platforms.
 */
#include "net/AndroidToolHelper.h"

#include <algorithm>
#include <cctype>

#include "net/PlatformUtils.h"
#include "platform/sdk/NativeHelper.h"

namespace AndroidToolHelper {

std::string getCountry() {
  if (!PlatformUtils::IsAndoridPlatform()) return {};
  std::string country = sdk::NativeHelper::RealGetCountry();
  if (country.empty()) return sdk::NativeHelper::getCountry();
  // Turns "de" into "DE". The parameter is unsigned char because std::toupper is undefined for
  // negative values, which a plain char can hold.
  std::transform(country.begin(), country.end(), country.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return country;
}

int getZone() {
  if (!PlatformUtils::IsAndoridPlatform()) return 0;
  return sdk::NativeHelper::getZone();
}

void CopyTextToClipboard(std::string_view words) {
  if (PlatformUtils::IsAndoridPlatform()) sdk::NativeHelper::CopyTextToClipboard(words);
}

void openShake(int time) {
  if (PlatformUtils::IsAndoridPlatform()) sdk::NativeHelper::openShake(time);
}

void closeShake() {
  if (PlatformUtils::IsAndoridPlatform()) sdk::NativeHelper::closeShake();
}

}  // namespace AndroidToolHelper
