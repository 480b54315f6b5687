// InterstitialAds: the interstitial controller: shows one when ready and loads the next.
#pragma once

#include "ads/BaseAds.h"

class InterstitialAds : public BaseAds {
 public:
  void LoadAds() override;
  void ShowAds(ShowAdPlace place) override;
  bool IsReady() override;
};
