#include "ads/FreeDiamondsRewardHelper.h"

void FreeDiamondsRewardHelper::InitView() {
  SetAmountLabel("RewardCountLabel", "+" + std::to_string(DiamondAmount()));
  // The other way round from the paid panels: the video is the bigger of the two.
  SetLabel("MultiPleLabel", MultipleText(VideoAmount(), DiamondAmount()));
  BindClickEvent();
}
