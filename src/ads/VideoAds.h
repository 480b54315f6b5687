// VideoAds: the rewarded-video controller. It keeps a video loaded and loads the next one after
// every show request.
#pragma once

#include <functional>
#include <string>

#include "ads/BaseAds.h"

class VideoAds : public BaseAds {
 public:
  using OnVideoPlayFinish = std::function<void(const std::string& placement, bool isRewarded)>;
  using OnVideoShowFailure = std::function<void()>;

  void LoadAds() override;
  void ShowAds(ShowAdPlace place) override;
  bool IsReady() override;
  // Stores both callbacks in the listener; nothing while no listener exists.
  void SetListener(OnVideoPlayFinish onFinish, OnVideoShowFailure onFailure);
};
