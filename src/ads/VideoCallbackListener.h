// VideoCallbackListener: hears the ad SDK's rewarded-video callbacks for VideoAds. It reports the
// impression when playback starts and hands the outcome (closed with or without the reward, or
// a failed playback) to the callbacks the current rewarded-video request stored. Created once,
// on the first load, and registered with the SDK for the rest of the run. Main thread.
#pragma once

#include <functional>
#include <string>

#include "ads/ShowAdPlace.h"
#include "platform/sdk/AdMediationListeners.h"

class VideoCallbackListener : public sdk::RewardedVideoListener {
 public:
  using OnVideoPlayFinish = std::function<void(const std::string& placement, bool isRewarded)>;
  using OnVideoShowFailure = std::function<void()>;

  void OnRewardedVideoPlayStart(const std::string& placementId, const sdk::AdCallbackInfo* info) override;
  void OnRewardedVideoPlayFailed(const std::string& placementId, const sdk::AdCallbackInfo* info,
                                 const sdk::AdError& error) override;
  void OnRewardedVideoClosed(const std::string& placementId, const sdk::AdCallbackInfo* info, bool isRewarded) override;

  OnVideoPlayFinish onVideoPlayFinish;
  OnVideoShowFailure onVideoShowFailure;
  // The place of the video being shown; its name goes with the impression report.
  ShowAdPlace showAdPlace = ShowAdPlace::Null;
};
