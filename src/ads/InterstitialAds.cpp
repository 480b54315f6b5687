#include "ads/InterstitialAds.h"

// Placeholder until the ad network stand-in lands.
void InterstitialAds::LoadAds() {}
void InterstitialAds::ShowAds(ShowAdPlace) {}
bool InterstitialAds::IsReady() { return false; }
