// AdManager: owns one controller per ad format (rewarded video, interstitial, banner) and keeps
// an ad of each loaded through the ad-mediation SDK. Its end ends the SDK's session, so a fresh
// manager (a test's) starts from a clean network. Main thread.
#pragma once

#include <memory>
#include <string>

#include "ads/BannerAds.h"
#include "ads/InterstitialAds.h"
#include "ads/VideoAds.h"
#include "ui/Singleton.h"

class AdManager : public Singleton<AdManager> {
 public:
  ~AdManager() override;

  // Init with the built-in application id, key and placement ids (the common record); once per
  // start. Without them in the build no ad is set up (logged).
  void DefalutInit();
  void Init(const std::string& app_id, const std::string& app_key, const std::string& video_id,
            const std::string& interstital_id, const std::string& banner_id);
  // A new placement id (and a fresh load) when the id is not empty.
  void InitVideoAds(const std::string& video_id);
  void InitInterstitalAds(const std::string& intersitital_id);
  void InitBannerAds(const std::string& banner_id);

  // The controllers; null before Init.
  VideoAds* videoAds() { return videoAds_.get(); }
  InterstitialAds* interstitialAds() { return interstitialAds_.get(); }
  BannerAds* bannerAds() { return bannerAds_.get(); }

 private:
  friend class Singleton<AdManager>;
  AdManager() = default;

  std::unique_ptr<VideoAds> videoAds_;
  std::unique_ptr<InterstitialAds> interstitialAds_;
  std::unique_ptr<BannerAds> bannerAds_;
};
