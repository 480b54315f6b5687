// BannerCallbackListener: hears the ad SDK's banner callbacks for BannerAds: every owner in
// actionList learns whether a load succeeded, and each impression (the first showing and every
// automatic refresh) is reported for the main-screen banner. Created once. Main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/AdMediationListeners.h"

class BannerCallbackListener : public sdk::BannerListener {
 public:
  using BannerLoaded = std::function<void(bool loaded)>;

  void OnBannerLoaded(const std::string& placementId) override;
  void OnBannerLoadFailed(const std::string& placementId, const sdk::AdError& error) override;
  void OnBannerImpression(const std::string& placementId, const sdk::AdCallbackInfo* info) override;
  void OnBannerAutoRefreshed(const std::string& placementId, const sdk::AdCallbackInfo* info) override;

  std::vector<BannerLoaded> actionList;

 private:
  void Tell(bool loaded);
  static void Report(const sdk::AdCallbackInfo* info);
};
