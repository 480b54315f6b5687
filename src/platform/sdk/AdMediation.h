// AdMediation: the stand-in for the ad-mediation SDK, a simulated ad network. It initialises
// with an application id and key, then per format (rewarded video, interstitial, banner) takes
// one listener, loads by placement id, answers whether an ad is ready and shows it. Loads finish
// after the configured latency and fill at the configured rate (AdNetworkSettings). A rewarded
// video or an interstitial is a full-screen overlay above every game window, under its own UI
// root: the object "AdOverlay" with its close button "AdOverlay/_CloseBtn" (a video closed
// before its countdown ends is not rewarded). The banner is a strip at the bottom of the screen
// ("AdBanner").
//
// Every callback is delivered later on the main thread (PostToMainThread), to the listener
// registered at delivery time; listeners are held weakly, so a listener that is gone simply
// hears nothing. Shutdown() ends the session: pending answers are dropped, the overlay and the
// banner go, and the next Init starts afresh. Main thread only; one session per process.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/AdMediationListeners.h"
#include "platform/sdk/AdNetworkSettings.h"

namespace engine {
class GameObject;
}

namespace sdk {

enum class BannerPosition { Bottom = 0, Top = 1 };

// Extras a banner load reads: its size in pixels (960 × 150 when absent).
inline constexpr std::string_view kBannerWidthExtra = "banner_width";
inline constexpr std::string_view kBannerHeightExtra = "banner_height";

class AdMediation {
 public:
  static constexpr int kOverlaySortingOrder = 30000;
  static constexpr int kBannerSortingOrder = 29000;

  // --- settings (kept across sessions; the first Init reads the file unless code chose them)
  static const AdNetworkSettings& Settings();
  static void SetSettings(AdNetworkSettings settings);
  // Reads "Config/AdNetwork" from the current engine's resources over the current settings;
  // false (logged) when it is missing or malformed, and the settings stay.
  static bool LoadSettingsResource(std::string_view path = "Config/AdNetwork");
  // A mode that wins over the settings' own (the command line's --ads); nullopt lifts it.
  static void SetModeOverride(std::optional<AdNetworkMode> mode);
  static AdNetworkMode Mode();

  // --- life cycle
  // An id is a letter and 13 lowercase hex digits, a key 32 lowercase hex digits; otherwise
  // the listener hears OnError and every load fails. The SDK counts as started at once (loads
  // may follow straight away); the listener hears OnSuccess after the latency.
  static void Init(std::string_view appId, std::string_view appKey, std::shared_ptr<AdInitListener> listener);
  static bool IsInitialized();
  static void Shutdown();

  // --- rewarded video
  static void SetRewardedVideoListener(std::shared_ptr<RewardedVideoListener> listener);
  // A load while one is running, or while an ad is ready, changes nothing (a ready ad is
  // announced again).
  static void LoadRewardedVideo(std::string_view placementId, const AdExtras& extras = {});
  static bool IsRewardedVideoReady(std::string_view placementId);
  // Uses up the ready ad; without one the listener hears OnRewardedVideoPlayFailed.
  static void ShowRewardedVideo(std::string_view placementId, const AdExtras& extras = {});

  // --- interstitial
  static void SetInterstitialListener(std::shared_ptr<InterstitialListener> listener);
  static void LoadInterstitial(std::string_view placementId, const AdExtras& extras = {});
  static bool IsInterstitialReady(std::string_view placementId);
  static void ShowInterstitial(std::string_view placementId, const AdExtras& extras = {});

  // --- banner
  static void SetBannerListener(std::shared_ptr<BannerListener> listener);
  // Loads a fresh creative; a shown banner shows it when it arrives (with an impression).
  static void LoadBanner(std::string_view placementId, const AdExtras& extras = {});
  // Shows the banner now when it has loaded, else as soon as it does.
  static void ShowBanner(std::string_view placementId, BannerPosition position = BannerPosition::Bottom);
  static void HideBanner(std::string_view placementId);
  static void ReshowBanner(std::string_view placementId);
  // Removes the banner and forgets its creative.
  static void DestroyBanner(std::string_view placementId);
  static bool IsBannerVisible(std::string_view placementId);

  // --- what is on screen (tests, tools)
  static bool IsFullScreenAdShowing();
  // Seconds left of the video on screen; 0 when it has ended or nothing plays.
  static double VideoSecondsLeft();
  // Closes the full-screen ad as its close button would; false when none is showing.
  static bool CloseFullScreenAd();
  // The stand-in's UI root object; null before anything was shown in this engine.
  static engine::GameObject* RootObject();

 private:
  friend class AdOverlay;
  friend class AdBanner;
  static void OnVideoEnded();
  static void OnOverlayClicked();
  static void OnBannerClicked();
};

}  // namespace sdk
