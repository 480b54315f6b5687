// The ad-mediation stand-in's callback interfaces and the values they carry. A game registers
// one listener object per format; every method has an empty default, so a listener overrides
// only what it cares about. Callbacks arrive on the main thread, inside a frame, never inside
// the call that caused them.
#pragma once

#include <map>
#include <string>

namespace sdk {

// Extra parameters of a load or a show, by name (the banner's size, for one).
using AdExtras = std::map<std::string, std::string>;

// What the mediation knows about the ad behind a callback: the network's own placement id,
// the mediation's ad unit id and the network's numeric id.
struct AdCallbackInfo {
  std::string networkPlacementId;
  std::string adUnitId;
  int adNetworkId = 0;
};

struct AdError {
  int code = 0;
  std::string message;
};

// Error codes the stand-in answers with.
namespace AdErrorCode {
inline constexpr int NotInitialized = 1;
inline constexpr int NoFill = 2;
inline constexpr int NotReady = 3;
inline constexpr int ShowFailed = 4;
inline constexpr int AlreadyShowing = 5;
inline constexpr int InvalidCredentials = 6;
}  // namespace AdErrorCode

class AdInitListener {
 public:
  virtual ~AdInitListener() = default;
  virtual void OnSuccess() {}
  virtual void OnError(const AdError& /*error*/) {}
};

// `info` is null when the mediation supplies no information for the callback.
class RewardedVideoListener {
 public:
  virtual ~RewardedVideoListener() = default;
  virtual void OnRewardedVideoLoaded(const std::string& /*placementId*/) {}
  virtual void OnRewardedVideoLoadFailed(const std::string& /*placementId*/, const AdError& /*error*/) {}
  virtual void OnRewardedVideoPlayStart(const std::string& /*placementId*/, const AdCallbackInfo* /*info*/) {}
  virtual void OnRewardedVideoPlayFailed(const std::string& /*placementId*/, const AdCallbackInfo* /*info*/,
                                         const AdError& /*error*/) {}
  virtual void OnRewardedVideoClosed(const std::string& /*placementId*/, const AdCallbackInfo* /*info*/,
                                     bool /*isRewarded*/) {}
  virtual void OnRewardedVideoPlayEnd(const std::string& /*placementId*/, const AdCallbackInfo* /*info*/) {}
  virtual void OnRewardedVideoClicked(const std::string& /*placementId*/, const AdCallbackInfo* /*info*/) {}
  virtual void OnRewardedVideoReward(const std::string& /*placementId*/, const AdCallbackInfo* /*info*/) {}
};

class InterstitialListener {
 public:
  virtual ~InterstitialListener() = default;
  virtual void OnInterstitialLoaded(const std::string& /*placementId*/) {}
  virtual void OnInterstitialLoadFailed(const std::string& /*placementId*/, const AdError& /*error*/) {}
  virtual void OnInterstitialShown(const std::string& /*placementId*/, const AdCallbackInfo* /*info*/) {}
  virtual void OnInterstitialShowFailed(const std::string& /*placementId*/, const AdCallbackInfo* /*info*/,
                                        const AdError& /*error*/) {}
  virtual void OnInterstitialClosed(const std::string& /*placementId*/, const AdCallbackInfo* /*info*/) {}
  virtual void OnInterstitialClicked(const std::string& /*placementId*/, const AdCallbackInfo* /*info*/) {}
};

class BannerListener {
 public:
  virtual ~BannerListener() = default;
  virtual void OnBannerLoaded(const std::string& /*placementId*/) {}
  virtual void OnBannerLoadFailed(const std::string& /*placementId*/, const AdError& /*error*/) {}
  virtual void OnBannerImpression(const std::string& /*placementId*/, const AdCallbackInfo* /*info*/) {}
  // A shown banner swapped its creative by itself.
  virtual void OnBannerAutoRefreshed(const std::string& /*placementId*/, const AdCallbackInfo* /*info*/) {}
  virtual void OnBannerClicked(const std::string& /*placementId*/, const AdCallbackInfo* /*info*/) {}
};

}  // namespace sdk
