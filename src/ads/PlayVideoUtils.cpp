/*
 * Runs one video request at a time and delivers its result from UpdateVideoStatus, not from inside
 * the ad callback. PlayAds marks the request as in flight and hands two handlers to middleHelper;
 * they only store a status, which the next update passes to the caller before it frees the slot.
 * UpdateVideoStatus therefore has to be called regularly, or no result arrives and later requests
 * are dropped.
 */
#include "ads/PlayVideoUtils.h"

#include <utility>

#include "ads/AdManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

PlayVideoUtils::PlayVideoUtils() : channel(AdManagerChannel()) {}

// Each function fetches its controller when called, not when the channel is built, so this object
// may be created before AdManager::Init. Until then a video counts as not ready and the other
// calls do nothing.
PlayVideoUtils::AdChannel PlayVideoUtils::AdManagerChannel() {
  return {
      .IsVideoReady =
          [] {
            VideoAds* video = AdManager::Instance().videoAds();
            return video != nullptr && video->IsReady();
          },
      .SetVideoListener =
          [](VideoAds::OnVideoPlayFinish onFinish, VideoAds::OnVideoShowFailure onFailure) {
            if (VideoAds* video = AdManager::Instance().videoAds())
              video->SetListener(std::move(onFinish), std::move(onFailure));
          },
      .ShowVideo =
          [](ShowAdPlace place) {
            if (VideoAds* video = AdManager::Instance().videoAds()) video->ShowAds(place);
          },
      .ShowInterstitial =
          [](ShowAdPlace place) {
            if (InterstitialAds* interstitial = AdManager::Instance().interstitialAds()) interstitial->ShowAds(place);
          },
  };
}

void PlayVideoUtils::PlayAds(Callback next, ShowAdPlace place) {
  // A request made while another is in flight is dropped, and its callback is never called.
  if (isPlayAdsing) return;
  videoStatus = PlayVideoStatus::Default;
  isPlayAdsing = true;
  callback = std::move(next);
  requestStartTime = engine::Time::realtimeSinceStartupAsDouble();
  middleHelper.PlayVideoAd([this](const std::string& id) { VideoPlaySuccess(id); }, [this] { VideoPlayFailure(); },
                           place);
}

void PlayVideoUtils::UpdateVideoStatus() {
  // Only a request without a stored result can time out; a success already waiting is still
  // delivered after the limit.
  if (isPlayAdsing && videoStatus == PlayVideoStatus::Default &&
      engine::Time::realtimeSinceStartupAsDouble() - requestStartTime >= REQUEST_TIME_OUT) {
    engine::Log::Warning("PlayVideoUtils: the video of ", ShowAdPlaceText(middleHelper.Place()),
                         " never reported its end; the request counts as failed");
    // A late report of this request must not reach the next one.
    middleHelper.Abandon();
    // Stores the failure, so the code below delivers it in this same update.
    VideoPlayFailure();
  }
  if (videoStatus == PlayVideoStatus::Default) return;
  // Still in flight while the caller runs: a request made from inside the callback is dropped.
  if (callback) callback(videoStatus == PlayVideoStatus::WatchVide_Success);
  isPlayAdsing = false;
  videoStatus = PlayVideoStatus::Default;
}

void PlayVideoUtils::VideoPlaySuccess(const std::string& /*id*/) {
  // A report with no request in flight is ignored. The old callback stays stored after delivery,
  // so without this test the next update would call it again.
  if (isPlayAdsing) videoStatus = PlayVideoStatus::WatchVide_Success;
}

void PlayVideoUtils::VideoPlayFailure() {
  if (isPlayAdsing) videoStatus = PlayVideoStatus::WatchVideo_Failure;
}

void PlayVideoUtils::ShowInterstitial(ShowAdPlace place) const {
  if (channel.ShowInterstitial) channel.ShowInterstitial(place);
}
