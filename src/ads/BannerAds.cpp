/*
 * Passes each banner request to the static ad SDK interface under the stored placement id, with
 * one listener shared by loads and owners.
 */
#include "ads/BannerAds.h"

#include <string>

#include "platform/sdk/AdMediation.h"

void BannerAds::EnsureListener() {
  if (listener_) return;
  listener_ = std::make_shared<BannerCallbackListener>();
  sdk::AdMediation::SetBannerListener(listener_);
}

void BannerAds::LoadAds() {
  // Comes before the request, so that the outcome of this first load already has a listener to
  // reach.
  EnsureListener();
  sdk::AdMediation::LoadBanner(placementIdRewardvideoAll,
                               {{std::string(sdk::kBannerWidthExtra), std::to_string(BANNER_WIDTH)},
                                {std::string(sdk::kBannerHeightExtra), std::to_string(BANNER_HEIGHT)}});
}

void BannerAds::ShowAds(ShowAdPlace) {
  sdk::AdMediation::ShowBanner(placementIdRewardvideoAll, sdk::BannerPosition::Bottom);
}

void BannerAds::SetBannerListener(BannerLoaded callback) {
  EnsureListener();
  // Callbacks are appended and never replaced here, so an owner that registers twice is listed
  // twice.
  if (callback) listener_->actionList.push_back(std::move(callback));
}

void BannerAds::hideBannerAd() { sdk::AdMediation::HideBanner(placementIdRewardvideoAll); }
void BannerAds::removeBannerAd() { sdk::AdMediation::DestroyBanner(placementIdRewardvideoAll); }

void BannerAds::reshowBannerAd() {
  sdk::AdMediation::ReshowBanner(placementIdRewardvideoAll);
  LoadAds();
}
