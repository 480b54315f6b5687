// FillStrengthRewardHelper: the full-strength offer: the strength bar filled for a video or
// for diamonds (the same amount either way), so only the price is shown.
#pragma once

#include "ads/VideoRewardHelper.h"

class FillStrengthRewardHelper : public VideoRewardHelper {
 public:
  RewardType Type() const override { return RewardType::FILLSTRENGTH; }
  void InitView() override;
};
