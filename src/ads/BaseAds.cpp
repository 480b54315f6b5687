/*
 * Stores the placement id first, because the controllers' LoadAds reads it.
 */
#include "ads/BaseAds.h"

void BaseAds::InitAds(const std::string& placementId, const std::string& /*showingScenario*/) {
  placementIdRewardvideoAll = placementId;
  InitAds();
  LoadAds();
}
