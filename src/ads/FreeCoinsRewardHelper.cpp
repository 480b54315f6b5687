/*
 * Fills the free-coins panel with the coins a video earns, the diamond price and the ratio of the
 * two rewards.
 */
#include "ads/FreeCoinsRewardHelper.h"

#include "core/BigNumber.h"
#include "core/TrainerManager.h"

void FreeCoinsRewardHelper::InitView() {
  // A copy, so that multiplying it leaves the saved income speed unchanged.
  BigNumber coins = TrainerManager::Instance().TrainerSaveModel().CoinAddSpeed;
  coins.Multiply(VideoAmount());
  SetAmountLabel("RewardCountLabel", "+" + coins.ToString());
  SetLabel("DiamondCostLabel", std::to_string(DiamondPrice()));
  SetLabel("MultiPleLabel", MultipleText(DiamondAmount(), VideoAmount()));
  BindClickEvent();
}
