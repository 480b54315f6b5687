// AdsLoadingView: the small pop-up shown while a rewarded video is still loading. It polls the
// ad controller about every WAIT_CHECK_TIME seconds of game time; the moment a video is ready it
// tells its context (which then shows the video) and closes; after TOTAL_CHECK_TIME seconds
// without one it closes and reports the failure. Opened only with a VideoLoadingModel.
#pragma once

#include <functional>
#include <stdexcept>

#include "ads/VideoLoadingModel.h"
#include "ui/WindowBase.h"

class AdsLoadingView : public WindowBase {
 public:
  // The window was shown without a VideoLoadingModel: a caller's mistake.
  class ContextError : public std::invalid_argument {
   public:
    using std::invalid_argument::invalid_argument;
  };

  static constexpr float WAIT_CHECK_TIME = 0.3f;
  static constexpr float TOTAL_CHECK_TIME = 4.0f;

 protected:
  void OnCreatWindow() override;
  void OnShowWindow(ContextData contextData) override;
  void OnWindowUpdate() override;

 private:
  // withClose: the wait is over; without a video the window closes and reports the failure.
  void Check(bool withClose);

  float startTime = 0;
  float lastCheckTime = 0;
  std::function<void()> OnRewardVideoCanShowNow;
  VideoLoadingModel::OnVideoLoadingFailure OnRewardVideoLoadingFailure;
  // Set once the window has told its context; a close animation may keep it updating a while.
  bool finished = false;
};
