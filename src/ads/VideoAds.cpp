#include "ads/VideoAds.h"

// Placeholder until the ad network stand-in lands: nothing is ever ready.
void VideoAds::LoadAds() {}
void VideoAds::ShowAds(ShowAdPlace) {}
bool VideoAds::IsReady() { return false; }
void VideoAds::SetListener(OnVideoPlayFinish, OnVideoShowFailure) {}
