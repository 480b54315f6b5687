/*
 * Loads and shows interstitials for one placement id; the first load also creates and registers
 * the listener.
 */
#include "ads/InterstitialAds.h"

#include "platform/sdk/AdMediation.h"

void InterstitialAds::LoadAds() {
  if (!listener_) {
    listener_ = std::make_shared<InterstitialCallbackListener>();
    sdk::AdMediation::SetInterstitialListener(listener_);
  }
  sdk::AdMediation::LoadInterstitial(placementIdRewardvideoAll, {});
}

bool InterstitialAds::IsReady() { return sdk::AdMediation::IsInterstitialReady(placementIdRewardvideoAll); }

void InterstitialAds::ShowAds(ShowAdPlace place) {
  if (IsReady()) {
    // Stored before the show, because the listener reads it when the SDK reports the impression.
    if (listener_) listener_->showAdPlace = place;
    sdk::AdMediation::ShowInterstitial(placementIdRewardvideoAll, {});
  }
  // Runs even when nothing was ready, so a request that showed no ad still starts a load.
  LoadAds();
}
