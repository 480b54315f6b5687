// VideoLoadingModel: what the video loading window is opened with: whom to tell that a video
// became ready, and whom to tell that none came in time.
#pragma once

#include <functional>

#include "ui/BaseWindowContextData.h"

class VideoLoadingModel : public BaseWindowContextData {
 public:
  using OnVideoLoadingFailure = std::function<void()>;

  std::function<void()> OnRewardVideoCanShowNow;
  OnVideoLoadingFailure OnRewardVideoLoadingFailure;
};
