/*
 * Sends an analytics event for each shown interstitial that comes with callback info, under the
 * place InterstitialAds stored just before the show.
 */
#include "ads/InterstitialCallbackListener.h"

#include "analytics/KibanaEventDispatcher.h"

void InterstitialCallbackListener::OnInterstitialShown(const std::string&, const sdk::AdCallbackInfo* info) {
  if (!info) return;
  KibanaEventDispatcher::Instance().AddMonetezationAdsEvent(KibanaAdsType::interstitial, info->networkPlacementId,
                                                            info->adUnitId, std::to_string(info->adNetworkId),
                                                            "impression", ShowAdPlaceText(showAdPlace));
}
