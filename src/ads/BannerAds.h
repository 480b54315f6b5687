// BannerAds: the banner controller: loads a 960 × 150 banner, shows, hides and removes it, and
// tells every registered owner whether a load succeeded.
#pragma once

#include <functional>

#include "ads/BaseAds.h"

class BannerAds : public BaseAds {
 public:
  using BannerLoaded = std::function<void(bool loaded)>;

  void LoadAds() override;
  void ShowAds(ShowAdPlace place) override;
  bool IsReady() override { return true; }
  // Adds an owner's callback (null is ignored).
  void SetBannerListener(BannerLoaded callback);
  void hideBannerAd();
  void removeBannerAd();
  void reshowBannerAd();
};
