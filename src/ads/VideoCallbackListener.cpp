/*
 * Passes the SDK's playback events on: the start becomes an impression report, a failure or a
 * close goes to the stored callbacks. An empty callback is skipped.
 */
#include "ads/VideoCallbackListener.h"

#include "analytics/KibanaEventDispatcher.h"

void VideoCallbackListener::OnRewardedVideoPlayStart(const std::string&, const sdk::AdCallbackInfo* info) {
  // The report is built from the network ids in info, so there is nothing to send without it.
  if (!info) return;
  KibanaEventDispatcher::Instance().AddMonetezationAdsEvent(KibanaAdsType::incentive, info->networkPlacementId,
                                                            info->adUnitId, std::to_string(info->adNetworkId),
                                                            "impression", ShowAdPlaceText(showAdPlace));
}

void VideoCallbackListener::OnRewardedVideoPlayFailed(const std::string&, const sdk::AdCallbackInfo*,
                                                      const sdk::AdError&) {
  if (onVideoShowFailure) onVideoShowFailure();
}

void VideoCallbackListener::OnRewardedVideoClosed(const std::string& placementId, const sdk::AdCallbackInfo* info,
                                                  bool isRewarded) {
  // A close without info calls neither callback. An unrewarded close still counts as a finish
  // here; VideoMiddleHelper turns it into a failure.
  if (info && onVideoPlayFinish) onVideoPlayFinish(placementId, isRewarded);
}
