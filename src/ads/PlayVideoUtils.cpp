#include "ads/PlayVideoUtils.h"

// Until the ad network is in, every request succeeds at the next tick, as on a desktop build.

void PlayVideoUtils::PlayAds(Callback next, ShowAdPlace /*place*/) {
  if (isPlayAdsing) return;
  videoStatus = PlayVideoStatus::Default;
  isPlayAdsing = true;
  callback = std::move(next);
  VideoPlaySuccess("");
}

void PlayVideoUtils::UpdateVideoStatus() {
  if (videoStatus == PlayVideoStatus::Default) return;
  if (callback) callback(videoStatus == PlayVideoStatus::WatchVide_Success);
  isPlayAdsing = false;
  videoStatus = PlayVideoStatus::Default;
}

void PlayVideoUtils::VideoPlaySuccess(const std::string& /*id*/) { videoStatus = PlayVideoStatus::WatchVide_Success; }
void PlayVideoUtils::VideoPlayFailure() { videoStatus = PlayVideoStatus::WatchVideo_Failure; }
