// PlayVideoUtils: the one entry for every "watch a video for a reward" button. The result is
// parked and handed to the caller by the game clock's once-a-second tick, so the caller runs in
// the game's own update and at most one request is in flight. Main thread only.
//
// Time-out: the ad network may never report that a video closed (a crashed overlay, a lost
// callback). Rather than drop every later request for the rest of the run, a request still in
// flight after REQUEST_TIME_OUT seconds of real time is delivered as a failure. Ten minutes is
// far beyond any video, so a slow player is never cut short.
#pragma once

#include <functional>
#include <string>

#include "ads/PlayVideoStatus.h"
#include "ads/ShowAdPlace.h"
#include "ads/VideoAds.h"
#include "ads/VideoMiddleHelper.h"
#include "ui/Singleton.h"

class PlayVideoUtils : public Singleton<PlayVideoUtils> {
 public:
  using Callback = std::function<void(bool isSuccess)>;

  // Seconds of real time after which a request that never heard back counts as failed.
  static constexpr double REQUEST_TIME_OUT = 600.0;

  // The ad controllers the flow talks to. The default goes to AdManager (a controller that does
  // not exist yet, before AdManager::Init, reads as "not ready" and shows nothing); a test or a
  // tool may put its own in place. Reset with the singleton.
  struct AdChannel {
    std::function<bool()> IsVideoReady;
    std::function<void(VideoAds::OnVideoPlayFinish, VideoAds::OnVideoShowFailure)> SetVideoListener;
    std::function<void(ShowAdPlace)> ShowVideo;
    std::function<void(ShowAdPlace)> ShowInterstitial;
  };
  static AdChannel AdManagerChannel();

  // --- requests
  // Starts a request; dropped (the callback is never called) while one is in flight.
  void PlayAds(Callback callback, ShowAdPlace place);
  // Delivers a finished result to the caller; called once a second by the game clock.
  void UpdateVideoStatus();
  // Park a result; ignored while no request is in flight (a late report of a timed-out one).
  void VideoPlaySuccess(const std::string& id);
  void VideoPlayFailure();

  // --- the ad controllers
  const AdChannel& Channel() const { return channel; }
  void SetChannel(AdChannel value) { channel = std::move(value); }
  bool IsVideoReady() const { return channel.IsVideoReady && channel.IsVideoReady(); }
  // Asks for an interstitial at the place; the controller shows one only when it is ready.
  void ShowInterstitial(ShowAdPlace place) const;

  VideoMiddleHelper& videoMiddleHelper() { return middleHelper; }
  PlayVideoStatus VideoStatus() const { return videoStatus; }

  // A request is in flight.
  bool isPlayAdsing = false;

 private:
  friend class Singleton<PlayVideoUtils>;
  PlayVideoUtils();

  AdChannel channel;
  VideoMiddleHelper middleHelper;
  Callback callback;
  PlayVideoStatus videoStatus = PlayVideoStatus::Default;
  // Real time at which the request in flight started.
  double requestStartTime = 0;
};
