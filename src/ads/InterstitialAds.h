// InterstitialAds: the interstitial controller: shows one when ready and loads the next after
// every show request. Main thread.
#pragma once

#include <memory>

#include "ads/BaseAds.h"
#include "ads/InterstitialCallbackListener.h"

class InterstitialAds : public BaseAds {
 public:
  void LoadAds() override;
  void ShowAds(ShowAdPlace place) override;
  bool IsReady() override;

  // The listener the SDK calls; null before the first load.
  InterstitialCallbackListener* interstitialCallbackListener() const { return listener_.get(); }

 private:
  std::shared_ptr<InterstitialCallbackListener> listener_;
};
