// A stand-in ad controller for the video-flow tests, put in place of AdManager's through
// PlayVideoUtils::SetChannel: readiness is a flag the test flips, shows and interstitial
// requests are recorded, and the listener the flow hands over can be fired as the SDK would.
// Plus the game clock driven frame by frame, as GameManager drives it.
#pragma once

#include <optional>
#include <vector>

#include "ads/PlayVideoUtils.h"
#include "core/GameTimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace videoflowtest {

struct FakeAds {
  bool ready = false;
  int readyChecks = 0;
  std::vector<ShowAdPlace> videosShown;
  std::vector<ShowAdPlace> interstitials;
  VideoAds::OnVideoPlayFinish onFinish;
  VideoAds::OnVideoShowFailure onFailure;

  void Install() {
    PlayVideoUtils::Instance().SetChannel({
        .IsVideoReady =
            [this] {
              ++readyChecks;
              return ready;
            },
        .SetVideoListener =
            [this](VideoAds::OnVideoPlayFinish finish, VideoAds::OnVideoShowFailure failure) {
              onFinish = std::move(finish);
              onFailure = std::move(failure);
            },
        .ShowVideo = [this](ShowAdPlace place) { videosShown.push_back(place); },
        .ShowInterstitial = [this](ShowAdPlace place) { interstitials.push_back(place); },
    });
  }
  // The SDK reports the video closed.
  void Close(bool rewarded) {
    if (onFinish) onFinish("placement", rewarded);
  }
};

// What one request's caller heard: nothing yet, or the result.
struct Caller {
  std::optional<bool> result;
  int calls = 0;
  PlayVideoUtils::Callback Callback() {
    return [this](bool success) {
      result = success;
      ++calls;
    };
  }
};

inline void SetPlatform(engine::RuntimePlatform platform) { engine::Engine::Current().App().platform = platform; }

}  // namespace videoflowtest

namespace videoflowtest {

// A fixture base (GameTest or WindowTest) with the stand-in ads and the clock driven per frame.
template <class Base>
class VideoFlowTest : public Base {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  VideoFlowTest() { ads.Install(); }

  // One frame, then the game clock as GameManager runs it (at most one tick).
  void Frame(double seconds = kFrame) {
    this->Step(seconds);
    GameTimeManager::Instance().UpdateTime();
  }
  void Frames(double seconds) {
    for (double t = 0; t + 1e-9 < seconds; t += kFrame) Frame();
  }
  float Now() const { return engine::Time::time(); }

  FakeAds ads;
};

}  // namespace videoflowtest
