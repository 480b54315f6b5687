/*
 * Fills the auto-tap panel with the video's duration, the diamond price and the ratio of the two
 * rewards, then binds its clicks. The duration text is skipped when the label is not found.
 */
#include "ads/AutoClickRewardHelper.h"

#include "config/UILocalizeExtension.h"
#include "config/UILocalizeKey.h"
#include "platform/gui/Label.h"

void AutoClickRewardHelper::InitView() {
  if (auto* time = MemberAs<gui::Label>("TimeLabel"))
    SetUILocalize(*time, std::string(UILocalizeKey::AutoClickerDesc), std::to_string(VideoAmount()));
  SetLabel("DiamondCostLabel", std::to_string(DiamondPrice()));
  SetLabel("MultiPleLabel", MultipleText(DiamondAmount(), VideoAmount()));
  BindClickEvent();
}
