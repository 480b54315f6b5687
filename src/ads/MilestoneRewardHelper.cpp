/*
 * Shows the milestone coins, explains them after a wrong answer, and pays them out on the claim
 * button. Both the amount shown and the payout come from WatchVideoManager; the panel keeps no
 * state of its own.
 */
#include "ads/MilestoneRewardHelper.h"

#include <algorithm>

#include "ads/WatchVideoManager.h"
#include "config/UILocalizeExtension.h"
#include "config/UILocalizeKey.h"
#include "core/QuestionManager.h"
#include "platform/gui/Label.h"
#include "ui/GameUIUtils.h"

void MilestoneRewardHelper::InitView() {
  SetAmountLabel("CoinNumLabel", WatchVideoManager::Instance().GetMilestoneCoins().ToString());
  if (auto* desc = MemberAs<gui::Label>("RewardDescLabel")) {
    // Only a wrong answer (a multiplier below 1) has something to explain.
    desc->SetEnabled(QuestionManager::Instance().AnswerMulti() < 1.0f);
    // The table writes "#" where the text shows a comma.
    SetUILocalize(*desc, std::string(UILocalizeKey::MilestoneDesc), [](gui::Label& label) {
      std::string text = label.text();
      std::replace(text.begin(), text.end(), '#', ',');
      // Written back only when a "#" was replaced: "Wrong# but close" becomes "Wrong, but close",
      // while a text without one is not set again.
      if (text != label.text()) label.SetText(std::move(text));
    });
  }
  BindClickEvent();
}

// The claim button is the only one bound here.
void MilestoneRewardHelper::BindClickEvent() { BindClick("ClaimBtn", &MilestoneRewardHelper::OnClaimBtnClick); }

void MilestoneRewardHelper::OnClaimBtnClick() {
  WatchVideoManager& manager = WatchVideoManager::Instance();
  manager.MilestoneClaimInterstitial();
  manager.GetMilestoneReward();
  // Closing comes last, after the interstitial request and the payout, because it may free this
  // panel.
  GameUIUtils::CloseWindow(WindowID::WatchVideoView);
}
