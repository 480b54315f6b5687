// InterstitialCallbackListener: hears the ad SDK's interstitial callbacks for InterstitialAds;
// the only one it acts on is "shown", which reports the impression with the place of the show.
// Created once, on the first load. Main thread.
#pragma once

#include <string>

#include "ads/ShowAdPlace.h"
#include "platform/sdk/AdMediationListeners.h"

class InterstitialCallbackListener : public sdk::InterstitialListener {
 public:
  void OnInterstitialShown(const std::string& placementId, const sdk::AdCallbackInfo* info) override;

  ShowAdPlace showAdPlace = ShowAdPlace::Null;
};
