// BaseAds: one ad format's controller: its SDK placement id and the load, show and ready calls.
#pragma once

#include <string>

#include "ads/ShowAdPlace.h"

class BaseAds {
 public:
  virtual ~BaseAds() = default;

  virtual void InitAds() {}
  virtual void LoadAds() = 0;
  virtual void ShowAds(ShowAdPlace place) = 0;
  virtual bool IsReady() = 0;

  // Stores the placement id, then InitAds() and LoadAds().
  void InitAds(const std::string& placementId, const std::string& showingScenario);

  // Despite the name, every format keeps its own id here.
  std::string placementIdRewardvideoAll;
};
