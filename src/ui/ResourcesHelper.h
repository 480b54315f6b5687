// ResourcesHelper: the UI's reference screen size, where pooled objects are parked, and the
// pop-up layer root that transient effects hang under.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

class ResourcesHelper {
 public:
  static constexpr int originWidth = 1080;
  static constexpr int originHeight = 1920;
  // Far outside the screen, so idle pool copies never show even if something activates them.
  static constexpr engine::Vec3 RECYCLE_POS{5000, 8000, 0};
  static constexpr int MaxGuideStep = 5;

  // The scene object "UIPopUpWindowRoot", found on first use and kept while it lives.
  static engine::GameObject* UIPopUpWindowRoot();
};
