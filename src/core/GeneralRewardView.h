// GeneralRewardView: the one window that shows a pending lump reward (GeneralRewardManager) with
// a single claim button. It grants nothing itself: closing announces OnWindowClose, and the
// screen below (the shop, or else the main screen) hands the reward out.
#pragma once

#include <string>

#include "ui/WindowBase.h"

class GeneralRewardView : public WindowBase {
 protected:
  void OnCreatWindow() override;
  void OnDestroyWindow() override;

 private:
  void HideAllPanels();
  void ShowPendingReward();
  void OnClaimBtnClick();
  void SetPanelActive(const char* name, bool active);
  void SetAmountLabel(const char* name, const std::string& amount);
};
