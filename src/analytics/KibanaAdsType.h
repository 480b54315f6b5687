// KibanaAdsType: the ad format of an impression report; the server reads the member name.
#pragma once

#include <string_view>

enum class KibanaAdsType { interstitial = 0, incentive = 1, banner = 2 };

// "interstitial", "incentive" or "banner".
constexpr std::string_view KibanaAdsTypeName(KibanaAdsType type) {
  switch (type) {
    case KibanaAdsType::interstitial: return "interstitial";
    case KibanaAdsType::incentive: return "incentive";
    case KibanaAdsType::banner: return "banner";
  }
  return "";
}
