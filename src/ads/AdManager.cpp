#include "ads/AdManager.h"

// Placeholder until the ad network stand-in lands.
void AdManager::DefalutInit() {}
void AdManager::Init(const std::string&, const std::string&, const std::string&, const std::string&,
                     const std::string&) {}
void AdManager::InitVideoAds(const std::string&) {}
void AdManager::InitInterstitalAds(const std::string&) {}
void AdManager::InitBannerAds(const std::string&) {}
