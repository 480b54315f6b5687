/*
 * Sorts the SDK's banner callbacks into two paths: load results go through Tell to the owners, in
 * the order they registered, and impressions go through Report to analytics. The placement id and
 * the load error are dropped on the way, so an owner learns only true or false.
 */
#include "ads/BannerCallbackListener.h"

#include "ads/ShowAdPlace.h"
#include "analytics/KibanaEventDispatcher.h"

void BannerCallbackListener::OnBannerLoaded(const std::string&) { Tell(true); }
void BannerCallbackListener::OnBannerLoadFailed(const std::string&, const sdk::AdError&) { Tell(false); }
void BannerCallbackListener::OnBannerImpression(const std::string&, const sdk::AdCallbackInfo* info) { Report(info); }
void BannerCallbackListener::OnBannerAutoRefreshed(const std::string&, const sdk::AdCallbackInfo* info) {
  Report(info);
}

void BannerCallbackListener::Tell(bool loaded) {
  // A copy: an owner may register another while it is told.
  std::vector<BannerLoaded> owners = actionList;
  // An owner added during this loop is not in the copy, so it first hears of the next load result.
  for (const BannerLoaded& owner : owners) owner(loaded);
}

void BannerCallbackListener::Report(const sdk::AdCallbackInfo* info) {
  // Without info there are no ids to report, so no event is sent.
  if (!info) return;
  KibanaEventDispatcher::Instance().AddMonetezationAdsEvent(KibanaAdsType::banner, info->networkPlacementId,
                                                            info->adUnitId, std::to_string(info->adNetworkId),
                                                            "impression", ShowAdPlaceText(ShowAdPlace::MainBannner));
}
