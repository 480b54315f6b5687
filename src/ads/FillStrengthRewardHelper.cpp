/*
 * Writes the diamond price on the full-strength panel and binds its clicks.
 */
#include "ads/FillStrengthRewardHelper.h"

void FillStrengthRewardHelper::InitView() {
  SetLabel("DiamondCostLabel", std::to_string(DiamondPrice()));
  BindClickEvent();
}
