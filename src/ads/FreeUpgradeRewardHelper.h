// FreeUpgradeRewardHelper: the free-training offer: V seconds of cost-free trainer level-ups for
// a video, D for diamonds, with the player's character on it. Closing it takes the main screen's
// free-upgrade button down as well.
#pragma once

#include "ads/VideoRewardHelper.h"

class FreeUpgradeRewardHelper : public VideoRewardHelper {
 public:
  RewardType Type() const override { return RewardType::STRENGTHLEVLUP; }
  void InitView() override;
  void CloseView() override;
};
