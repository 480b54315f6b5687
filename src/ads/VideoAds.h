// VideoAds: the rewarded-video controller. It keeps a video loaded and loads the next one after
// every show request; a show counts the video (PlayVideoCount) and sends the show-time events.
// Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/BaseAds.h"
#include "ads/VideoCallbackListener.h"

class VideoAds : public BaseAds {
 public:
  using OnVideoPlayFinish = VideoCallbackListener::OnVideoPlayFinish;
  using OnVideoShowFailure = VideoCallbackListener::OnVideoShowFailure;

  void LoadAds() override;
  void ShowAds(ShowAdPlace place) override;
  bool IsReady() override;
  // Stores both callbacks in the listener; nothing while no listener exists.
  void SetListener(OnVideoPlayFinish onFinish, OnVideoShowFailure onFailure);

  // The listener the SDK calls; null before the first load.
  VideoCallbackListener* videoCallbackListener() const { return listener_.get(); }

  // The analytics event of a video shown for the place; empty for places without one.
  static std::string_view PlaceEventName(ShowAdPlace place);

 private:
  void SendShowEvents(ShowAdPlace place);

  std::shared_ptr<VideoCallbackListener> listener_;
};
