// WatchVideoView: the pop-up of one video reward. It holds the six reward panels and shows only
// the one of WatchVideoManager's current reward type; the panels grant and close it themselves.
// Closing it by its close button takes the offer down, grants the free diamonds of that offer,
// and may show an interstitial (the manager's rule). The milestone panel has no close button.
// Created anew for each opening.
#pragma once

#include <vector>

#include "ads/RewardType.h"
#include "ui/WindowBase.h"

class RewardHelperBase;

class WatchVideoView : public WindowBase {
 public:
  void InitView();
  void OnCloseBtnClose();

  // The panel of the type; null when the template has none.
  RewardHelperBase* Panel(RewardType type) const;

 protected:
  void OnCreatWindow() override;

 private:
  std::vector<engine::Handle<RewardHelperBase>> panels;
};
