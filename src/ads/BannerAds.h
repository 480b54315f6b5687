// BannerAds: the banner controller: loads a 960 × 150 banner, shows it at the bottom of the
// screen, hides, shows again and removes it, and tells every registered owner whether a load
// succeeded. Its owner (the main screen) decides when to reload. Main thread.
#pragma once

#include <functional>
#include <memory>

#include "ads/BannerCallbackListener.h"
#include "ads/BaseAds.h"

class BannerAds : public BaseAds {
 public:
  using BannerLoaded = BannerCallbackListener::BannerLoaded;

  static constexpr int BANNER_WIDTH = 960;
  static constexpr int BANNER_HEIGHT = 150;

  void LoadAds() override;
  void ShowAds(ShowAdPlace place) override;
  bool IsReady() override { return true; }
  // Adds an owner's callback (null is ignored).
  void SetBannerListener(BannerLoaded callback);
  void hideBannerAd();
  void removeBannerAd();
  void reshowBannerAd();

  // The listener the SDK calls; null before the first load or owner.
  BannerCallbackListener* bannerCallbackListener() const { return listener_.get(); }

 private:
  void EnsureListener();

  std::shared_ptr<BannerCallbackListener> listener_;
};
