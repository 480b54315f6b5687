/*
 * Counts a reward icon down and takes it off the screen. UpdateShowTime loads the seconds and
 * starts the count, and the fixed update lowers it until HideVideoIcon stops it, on a time-out or
 * a tap. Both ways down send the message that lets VideoTimeContent put the icon away.
 */
#include "ads/VideoTimeComponent.h"

#include "ads/WatchVideoManager.h"
#include "analytics/EventStatsHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/Label.h"
#include "state/TimeUtils.h"
#include "ui/GameUIUtils.h"
#include "ui/MessageManager.h"

void VideoTimeComponent::VisitFields(engine::FieldVisitor& v) {
  ComponentBase::VisitFields(v);
  v.Field("TimeLabel", TimeLabel);
  v.Field("ClickBtn", ClickBtn);
  v.Field("interval", interval);
}

void VideoTimeComponent::UpdateShowTime(RewardType type) {
  rewardType_ = type;
  showTime_ = WatchVideoManager::Instance().AdShowTime();
  if (ClickBtn) {
    engine::Handle<VideoTimeComponent> self(this);
    gui::ClickListener::Get(*ClickBtn).SetOnClick([self](engine::GameObject&) {
      if (self) self->OnVideoIconClick();
    });
  }
  RefreshLabel();
  tempTime = 0;
  bUpdate = true;
}

void VideoTimeComponent::OnComponentFixedUpdate() {
  if (!bUpdate) return;
  tempTime += engine::Time::deltaTime();
  // Fifty steps of 0.02 add up to a hair under 1 in floats; without the slack every count
  // would take one step more, and a 75 s countdown would last 76.5 s.
  if (tempTime + kStepSlack < interval) return;
  // Starts again from zero without carrying a remainder, so a count lasts a whole number of steps:
  // 50 of 0.02 for one second.
  tempTime = 0;
  --showTime_;
  RefreshLabel();
  // A start value of 0 reaches -1 on the first count: RefreshLabel clamps the text to zero and the
  // icon goes.
  if (showTime_ <= 0) HideVideoIcon(true);
}

void VideoTimeComponent::RefreshLabel() {
  if (TimeLabel) TimeLabel->SetText(TimeUtils::GetTimeByTwoDisplay(showTime_ < 0 ? 0 : showTime_));
}

void VideoTimeComponent::HideVideoIcon(bool isHide) {
  bUpdate = false;
  WatchVideoManager& manager = WatchVideoManager::Instance();
  // Back to the full time, so showTime() no longer holds the old count once the icon is down.
  showTime_ = manager.AdShowTime();
  if (isHide) manager.HideVideoIcon(rewardType_);
  gameObject()->SetActive(false);
  MessageManager::Instance().SendMessage(MessageName::VideoTimeChangeAction, {rewardType_, false});
}

void VideoTimeComponent::OnVideoIconClick() {
  EventStatsHelper::OnEvent(WatchVideoManager::RewardTypeToEventKey(rewardType_), "action", "click");
  HideVideoIcon(false);
  // Set before the window opens, because the window picks its panel by the current reward type.
  WatchVideoManager::Instance().SetCurrentRewardType(rewardType_);
  GameUIUtils::ShowWindow(WindowID::WatchVideoView);
}
