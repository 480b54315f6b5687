#include "ads/BannerAds.h"

// Placeholder until the ad network stand-in lands.
void BannerAds::LoadAds() {}
void BannerAds::ShowAds(ShowAdPlace) {}
void BannerAds::SetBannerListener(BannerLoaded) {}
void BannerAds::hideBannerAd() {}
void BannerAds::removeBannerAd() {}
void BannerAds::reshowBannerAd() {}
