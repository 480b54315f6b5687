// MilestoneRewardHelper: the milestone panel the quiz opens after an answer: the milestone coins
// (smaller after a wrong answer, which a line of text then explains) and one claim button. No video
// is involved, and the window has no close button for it: claiming is the only way out.
#pragma once

#include "ads/RewardHelperBase.h"

class MilestoneRewardHelper : public RewardHelperBase {
 public:
  RewardType Type() const override { return RewardType::MILESTONE; }
  void InitView() override;
  void BindClickEvent() override;

  void OnClaimBtnClick();
};
