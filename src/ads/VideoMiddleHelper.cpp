/*
 * Carries one video request from the button to its outcome. A ready video is shown at once;
 * otherwise the loading window opens and its success handler comes back to the same show step.
 * Each attempt has its own number, and the guarded handlers compare it before they touch the
 * stored callbacks.
 */
#include "ads/VideoMiddleHelper.h"

#include <utility>

#include "ads/PlayVideoUtils.h"
#include "ads/VideoLoadingModel.h"
#include "analytics/AttributionHelper.h"
#include "analytics/EventStatsHelper.h"
#include "platform/engine/Application.h"
#include "ui/GameUIUtils.h"

// The shared pointer holds only the helper's address. It dies with the helper, so the weak copies
// in the handlers then fail to lock.
VideoMiddleHelper::VideoMiddleHelper() : self(std::make_shared<VideoMiddleHelper*>(this)) {}

bool VideoMiddleHelper::IsAdPlatform() {
  engine::RuntimePlatform platform = engine::Application::platform();
  return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
}

void VideoMiddleHelper::PlayVideoAd(OnVideoPlaySuccess success, OnVideoPlayFail fail, ShowAdPlace place) {
  // Raised before anything else: handlers of the previous request go stale before their callbacks
  // are replaced, and the handlers made below pick up the new number.
  ++request;
  videoPlaySuccess = std::move(success);
  videoPlayFail = std::move(fail);
  showAdPlace = place;
  if (place == ShowAdPlace::ShopFreeDiamond) EventStatsHelper::OnEvent("Shop_Free_Diamond", "action", "click");
  EventStatsHelper::OnEvent("Watch_Video_Total", "action", "tryplay");
  AttributionHelper::Instance().EventTrace(AttributionHelper::CLICK_VIDEO());

  if (!IsAdPlatform()) {
    if (videoPlaySuccess) videoPlaySuccess("");
    return;
  }
  if (PlayVideoUtils::Instance().IsVideoReady()) {
    ShowReadyVideo();
    return;
  }
  auto model = std::make_shared<VideoLoadingModel>();
  model->OnRewardVideoCanShowNow = Guarded(&VideoMiddleHelper::LoadingVideoSuccess);
  model->OnRewardVideoLoadingFailure = Guarded(&VideoMiddleHelper::LoadingVideoFail);
  GameUIUtils::ShowWindow(WindowID::AdsLoadingView, std::move(model));
}

void VideoMiddleHelper::ShowReadyVideo() {
  const PlayVideoUtils::AdChannel& channel = PlayVideoUtils::Instance().Channel();
  // The listener goes in before the show, so the outcome of this video cannot reach the callbacks
  // of an earlier one.
  if (channel.SetVideoListener)
    channel.SetVideoListener(Guarded(&VideoMiddleHelper::VideoCloseCallback),
                             Guarded(&VideoMiddleHelper::LoadingVideoFail));
  if (channel.ShowVideo) channel.ShowVideo(showAdPlace);
}

void VideoMiddleHelper::VideoCloseCallback(const std::string& placementId, bool isRewarded) {
  // Closing the video before the reward is reported as a failure.
  if (isRewarded) {
    if (videoPlaySuccess) videoPlaySuccess(placementId);
  } else if (videoPlayFail) {
    videoPlayFail();
  }
}

void VideoMiddleHelper::LoadingVideoSuccess() { ShowReadyVideo(); }

void VideoMiddleHelper::LoadingVideoFail() {
  if (videoPlayFail) videoPlayFail();
}

template <class... Args>
std::function<void(Args...)> VideoMiddleHelper::Guarded(void (VideoMiddleHelper::*handler)(Args...)) {
  std::weak_ptr<VideoMiddleHelper*> weak = self;
  // The number is fixed when the handler is made. One made for request 3 does nothing once Abandon
  // or a new PlayVideoAd has moved the counter to 4.
  uint64_t madeFor = request;
  return [weak, madeFor, handler](Args... args) {
    std::shared_ptr<VideoMiddleHelper*> alive = weak.lock();
    if (!alive || (*alive)->request != madeFor) return;
    ((*alive)->*handler)(args...);
  };
}
