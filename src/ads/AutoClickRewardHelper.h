// AutoClickRewardHelper: the automatic-tapping offer: V seconds of auto-tap for a video, D for
// diamonds. Shows the video's duration, the price and how many times longer the diamond boost runs.
#pragma once

#include "ads/VideoRewardHelper.h"

class AutoClickRewardHelper : public VideoRewardHelper {
 public:
  RewardType Type() const override { return RewardType::AUTOCLICK; }
  void InitView() override;
};
