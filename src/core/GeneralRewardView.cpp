#include "core/GeneralRewardView.h"

#include <string>

#include "core/BigNumber.h"
#include "core/GeneralRewardManager.h"
#include "platform/engine/Log.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/Label.h"
#include "ui/GameUIUtils.h"

namespace {

constexpr const char* kPanels[] = {"_StrengthAndCoin", "_Coin", "_Diamond"};

// Display text of a copy: ToString normalises the number it is called on.
std::string Shown(const BigNumber& amount) { return BigNumber(amount).ToString(); }

}  // namespace

void GeneralRewardView::OnCreatWindow() {
  if (auto it = allObjects.find("_ClaimBtn"); it != allObjects.end() && it->second)
    gui::ClickListener::Get(*it->second).SetOnClick([this](engine::GameObject&) { OnClaimBtnClick(); });
  else
    engine::Log::Error("GeneralRewardView: the template has no _ClaimBtn");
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
    case GeneralRewardType::None:
      break;
  }
}

void GeneralRewardView::OnClaimBtnClick() { GameUIUtils::CloseWindow(WindowID::GeneralRewardView); }

void GeneralRewardView::HideAllPanels() {
  for (const char* panel : kPanels) SetPanelActive(panel, false);
}

void GeneralRewardView::SetPanelActive(const char* name, bool active) {
  auto it = allObjects.find(name);
  if (it == allObjects.end() || !it->second) {
    engine::Log::Error("GeneralRewardView: the template has no ", name);
    return;
  }
  it->second->SetActive(active);
}

void GeneralRewardView::SetAmountLabel(const char* name, const std::string& amount) {
  auto it = allObjects.find(name);
  gui::Label* label = it != allObjects.end() && it->second ? it->second->GetComponent<gui::Label>() : nullptr;
  if (!label) {
    engine::Log::Error("GeneralRewardView: the template has no label ", name);
    return;
  }
  label->SetText("+" + amount);
}
