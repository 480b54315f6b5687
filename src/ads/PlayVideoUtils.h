// PlayVideoUtils: the one entry for every "watch a video for a reward" button. The result is
// parked and handed to the caller by the game clock's once-a-second tick, so the caller runs in
// the game's own update and at most one request is in flight.
#pragma once

#include <functional>
#include <string>

#include "ads/PlayVideoStatus.h"
#include "ads/ShowAdPlace.h"
#include "ui/Singleton.h"

class PlayVideoUtils : public Singleton<PlayVideoUtils> {
 public:
  using Callback = std::function<void(bool isSuccess)>;

  // Starts a request; dropped (the callback is never called) while one is in flight.
  void PlayAds(Callback callback, ShowAdPlace place);
  // Delivers a finished result to the caller; called once a second by the game clock.
  void UpdateVideoStatus();
  void VideoPlaySuccess(const std::string& id);
  void VideoPlayFailure();

  // A request is in flight.
  bool isPlayAdsing = false;

 private:
  friend class Singleton<PlayVideoUtils>;
  PlayVideoUtils() = default;

  Callback callback;
  PlayVideoStatus videoStatus = PlayVideoStatus::Default;
};
