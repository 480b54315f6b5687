// FreeCoinsRewardHelper: the free-coins offer: V seconds of coin income for a video, D for
// diamonds, handed out through the general-reward window.
#pragma once

#include "ads/VideoRewardHelper.h"

class FreeCoinsRewardHelper : public VideoRewardHelper {
 public:
  RewardType Type() const override { return RewardType::FREECOIN; }
  void InitView() override;
};
