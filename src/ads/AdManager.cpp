/*
 * Creates the three format controllers, starts the mediation SDK and gives each controller its
 * placement id, which also starts its first load. DefalutInit feeds Init from the common config.
 * The three single-format methods later swap one id, and do nothing until Init has made the
 * controllers.
 */
#include "ads/AdManager.h"

#include "config/CommonConfigLoader.h"
#include "platform/engine/Log.h"
#include "platform/sdk/AdMediation.h"

// This body runs before the members are destroyed, so the SDK shuts down while the controllers
// still exist.
AdManager::~AdManager() { sdk::AdMediation::Shutdown(); }

void AdManager::DefalutInit() {
  CommonConfigLoader& loader = CommonConfigLoader::Instance();
  // Returning here leaves all three controllers null, so users of the getters have to test them.
  if (!loader.HasConfig() || loader.configModel().AdAppId.empty()) {
    engine::Log::Error("[AdManager] the build has no ad credentials (CommonConfig AdAppId ...); no ads are set up");
    return;
  }
  const CommonConfig& config = loader.configModel();
  Init(config.AdAppId, config.AdAppKey, config.AdVideoPlacementId, config.AdInterstitialPlacementId,
       config.AdBannerPlacementId);
}

void AdManager::Init(const std::string& app_id, const std::string& app_key, const std::string& video_id,
                     const std::string& interstital_id, const std::string& banner_id) {
  // Calling Init again replaces the controllers, so pointers from the getters must not be kept
  // across it.
  videoAds_ = std::make_unique<VideoAds>();
  interstitialAds_ = std::make_unique<InterstitialAds>();
  bannerAds_ = std::make_unique<BannerAds>();
  // Whether the SDK starts or not changes nothing here: without it nothing is ever ready.
  sdk::AdMediation::Init(app_id, app_key, std::make_shared<sdk::AdInitListener>());
  // InitAds loads an ad at once, which is why the SDK is started first.
  videoAds_->InitAds(video_id, "");
  interstitialAds_->InitAds(interstital_id, "");
  bannerAds_->InitAds(banner_id, "");
}

void AdManager::InitVideoAds(const std::string& video_id) {
  if (!video_id.empty() && videoAds_) videoAds_->InitAds(video_id, "");
}

void AdManager::InitInterstitalAds(const std::string& intersitital_id) {
  if (!intersitital_id.empty() && interstitialAds_) interstitialAds_->InitAds(intersitital_id, "");
}

void AdManager::InitBannerAds(const std::string& banner_id) {
  if (!banner_id.empty() && bannerAds_) bannerAds_->InitAds(banner_id, "");
}
