/*
 * Fills the reward window once, at creation: the panels are hidden first, then the one that
 * matches the pending type gets its amounts and is shown. A reward set while the window is up
 * therefore does not change what it displays.
 */
#include "core/GeneralRewardView.h"

#include <string>

#include "core/BigNumber.h"
#include "core/GeneralRewardManager.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/Label.h"
#include "ui/GameUIUtils.h"

namespace {

// A panel that ShowPendingReward can turn on has to be listed here, or HideAllPanels leaves it as
// the template has it.
constexpr const char* kPanels[] = {"_StrengthAndCoin", "_Coin", "_Diamond"};

// Display text of a copy: ToString normalises the number it is called on.
std::string Shown(const BigNumber& amount) { return BigNumber(amount).ToString(); }

}  // namespace

void GeneralRewardView::OnCreatWindow() {
  if (engine::GameObject* claim = FindWidget("_ClaimBtn"))
    gui::ClickListener::Get(*claim).SetOnClick([this](engine::GameObject&) { OnClaimBtnClick(); });
  HideAllPanels();
  ShowPendingReward();
}

void GeneralRewardView::OnDestroyWindow() { HideAllPanels(); }

void GeneralRewardView::ShowPendingReward() {
  const GeneralRewardManager& reward = GeneralRewardManager::Instance();
  switch (reward.CurrentRewardType()) {
    case GeneralRewardType::STRENGTH_AND_COIN:
      SetPanelActive("_StrengthAndCoin", true);
      SetAmountLabel("_StrengthLabel", Shown(reward.StrengthReward()));
      SetAmountLabel("_CoinLabel", Shown(reward.CointhReward()));
      break;
    case GeneralRewardType::COIN_ONLY:
      SetAmountLabel("_CoinOnlyLabel", Shown(reward.CoinRewardOnly()));
      SetPanelActive("_Coin", true);
      break;
    case GeneralRewardType::DIAMOND:
      SetAmountLabel("_DiamondLabel", std::to_string(reward.DiamondReward()));
      SetPanelActive("_Diamond", true);
      break;
    // No panel is turned on, so the window shows no amount.
    case GeneralRewardType::None: break;
  }
}

void GeneralRewardView::OnClaimBtnClick() { GameUIUtils::CloseWindow(WindowID::GeneralRewardView); }

void GeneralRewardView::HideAllPanels() {
  for (const char* panel : kPanels) SetPanelActive(panel, false);
}

void GeneralRewardView::SetPanelActive(const char* name, bool active) {
  if (engine::GameObject* panel = FindWidget(name)) panel->SetActive(active);
}

// Takes the bare number and adds the sign itself: "250" is shown as "+250". A label the template
// lacks is skipped.
void GeneralRewardView::SetAmountLabel(const char* name, const std::string& amount) {
  if (gui::Label* label = FindWidget<gui::Label>(name)) label->SetText("+" + amount);
}
