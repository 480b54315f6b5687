// FreeDiamondsRewardHelper: the free-diamonds offer: V diamonds for a video. It has no diamond
// button: closing the window grants the smaller free amount D instead (WatchVideoView does that).
#pragma once

#include "ads/VideoRewardHelper.h"

class FreeDiamondsRewardHelper : public VideoRewardHelper {
 public:
  RewardType Type() const override { return RewardType::FREEDIAMOND; }
  void InitView() override;

 protected:
  bool HasDiamondBtn() const override { return false; }
};
