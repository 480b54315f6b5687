// VideoMiddleHelper: one rewarded-video request between PlayVideoUtils and the ad controller:
// the analytics of the attempt, the desktop shortcut (editor and desktop builds succeed at once,
// without an ad), the show of a ready video, or the loading window that waits for one.
// Handlers given to the ad controller and the loading window run only for the request they were
// made for and only while the helper lives, so a late report of an old request changes nothing.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/ShowAdPlace.h"

class VideoMiddleHelper {
 public:
  using OnVideoPlaySuccess = std::function<void(const std::string& placementId)>;
  using OnVideoPlayFail = std::function<void()>;

  VideoMiddleHelper();
  VideoMiddleHelper(const VideoMiddleHelper&) = delete;
  VideoMiddleHelper& operator=(const VideoMiddleHelper&) = delete;

  // --- the request
  void PlayVideoAd(OnVideoPlaySuccess success, OnVideoPlayFail fail, ShowAdPlace place);
  // Android and iOS show ads; every other platform (editor, desktop) succeeds without one.
  static bool IsAdPlatform();

  // --- handlers
  // The video closed: watched to its reward or not.
  void VideoCloseCallback(const std::string& placementId, bool isRewarded);
  // The loading window saw a video become ready.
  void LoadingVideoSuccess();
  // A failed show, or no video within the loading window's wait.
  void LoadingVideoFail();

  // Forgets the request in flight: its handlers, still held by the ad controller or the loading
  // window, do nothing from now on.
  void Abandon() { ++request; }

  ShowAdPlace Place() const { return showAdPlace; }

 private:
  void ShowReadyVideo();
  // Wraps a handler so that it runs only while this helper lives and `request` is current.
  template <class... Args>
  std::function<void(Args...)> Guarded(void (VideoMiddleHelper::*handler)(Args...));

  OnVideoPlaySuccess videoPlaySuccess;
  OnVideoPlayFail videoPlayFail;
  ShowAdPlace showAdPlace = ShowAdPlace::Null;
  uint64_t request = 0;
  std::shared_ptr<VideoMiddleHelper*> self;
};
