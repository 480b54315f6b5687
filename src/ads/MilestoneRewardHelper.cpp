#include "ads/MilestoneRewardHelper.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ads/WatchVideoManager.h"
#include "config/UILocalizeExtension.h"
#include "config/UILocalizeKey.h"
#include "core/QuestionManager.h"
#include "platform/gui/Label.h"
#include "ui/GameUIUtils.h"

namespace {

constexpr const char* kBaseKey = "Assets/Resources/Windows/WatchVideoView_MilestoneBase";
constexpr const char* kQuizKey = "Assets/Resources/Windows/WatchVideoView_MilestoneQuiz";

// "1", "0.5", "1.25": the multiplier as a player reads it.
std::string MultiplierText(float multi) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(multi));
  return buffer;
}

}  // namespace

void MilestoneRewardHelper::InitView() {
  WatchVideoManager& manager = WatchVideoManager::Instance();
  SetAmountLabel("CoinNumLabel", manager.GetMilestoneCoins().ToString());
  // What the reward is made of: the milestone's base and the quiz's multiplier.
  if (auto* base = MemberAs<gui::Label>("BaseLabel"))
    SetUILocalize(*base, std::string(kBaseKey), manager.GetMilestoneBaseCoins().ToString());
  if (auto* quiz = MemberAs<gui::Label>("QuizLabel"))
    SetUILocalize(*quiz, std::string(kQuizKey), MultiplierText(QuestionManager::Instance().AnswerMulti()));
  if (auto* desc = MemberAs<gui::Label>("RewardDescLabel")) {
    // Only a wrong answer (a multiplier below 1) has something to explain.
    desc->SetEnabled(QuestionManager::Instance().AnswerMulti() < 1.0f);
    // The table writes "#" where the text shows a comma.
    SetUILocalize(*desc, std::string(UILocalizeKey::MilestoneDesc), [](gui::Label& label) {
      std::string text = label.text();
      std::replace(text.begin(), text.end(), '#', ',');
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
