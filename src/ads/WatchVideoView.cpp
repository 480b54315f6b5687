/*
 * Gathers the reward panels once at creation, then lays the window out around the reward type held
 * by the shared manager. That type is read again at layout and at closing, so it has to be set
 * before the window is created. The close button's path goes through messages, manager and
 * analytics in a fixed order and closes the window last.
 */
#include "ads/WatchVideoView.h"

#include "ads/RewardHelperBase.h"
#include "ads/WatchVideoManager.h"
#include "analytics/EventStatsHelper.h"
#include "config/UILocalizeExtension.h"
#include "config/UILocalizeKey.h"
#include "platform/engine/Log.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/Label.h"
#include "ui/GameUIUtils.h"
#include "ui/MessageManager.h"

void WatchVideoView::OnCreatWindow() {
  panels.clear();
  for (RewardHelperBase* panel : gameObject()->GetComponentsInChildren<RewardHelperBase>(true))
    panels.emplace_back(panel);
  if (engine::GameObject* close = FindWidget("CloseBtn")) {
    // The click handler keeps a handle and tests it, so a click arriving after the view is gone
    // does nothing.
    engine::Handle<WatchVideoView> self(this);
    gui::ClickListener::Get(*close).SetOnClick([self](engine::GameObject&) {
      if (self) self->OnCloseBtnClose();
    });
  }
  InitView();
}

void WatchVideoView::InitView() {
  RewardType current = WatchVideoManager::Instance().CurrentRewardType();
  if (engine::GameObject* close = FindWidget("CloseBtn")) close->SetActive(current != RewardType::MILESTONE);
  if (auto* label = FindWidget<gui::Label>("TitleLabel"))
    SetUILocalize(*label, std::string(UILocalizeKey::Title_Rewards));
  // A missing panel is only logged; the loop below then hides every panel and the window stays
  // open.
  if (!Panel(current)) engine::Log::Error("WatchVideoView: no panel for reward ", RewardTypeText(current));
  for (const auto& panel : panels)
    if (panel) panel->gameObject()->SetActive(panel->Type() == current);
  // Runs once all visibility is settled, and for the hidden panels too.
  for (const auto& panel : panels)
    if (panel) panel->InitView();
}

RewardHelperBase* WatchVideoView::Panel(RewardType type) const {
  for (const auto& panel : panels)
    if (panel && panel->Type() == type) return panel.Get();
  return nullptr;
}

void WatchVideoView::OnCloseBtnClose() {
  WatchVideoManager& manager = WatchVideoManager::Instance();
  // Copied once, so the steps below treat the same reward even if one of them changes the
  // manager's current type.
  RewardType current = manager.CurrentRewardType();
  if (current == RewardType::STRENGTHLEVLUP)
    MessageManager::Instance().SendMessage(MessageName::FreeUpLevelStatusChange, {false});
  manager.HideVideoIcon(current);
  // The free-diamond offer pays its smaller amount to a player who turns the video down.
  if (current == RewardType::FREEDIAMOND) manager.HandleReward(false);
  manager.RewardViewCloseInterstitial();
  EventStatsHelper::OnEvent(WatchVideoManager::RewardTypeToEventKey(current), "action", "close");
  GameUIUtils::CloseWindow(WindowID::WatchVideoView);
}
