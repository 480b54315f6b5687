/*
 * Runs the two ways to pay for a reward panel, a video or diamonds, and closes the window after a
 * grant. Both end in WatchVideoManager::HandleReward, which grants the manager's current reward
 * type and not this panel's Type(), so the two must agree when a button is pressed.
 */
#include "ads/VideoRewardHelper.h"

#include <cstdio>

#include "ads/PlayVideoUtils.h"
#include "ads/ShowAdPlace.h"
#include "ads/WatchVideoManager.h"
#include "analytics/EventStatsHelper.h"
#include "ui/GameUIUtils.h"

void VideoRewardHelper::BindClickEvent() {
  BindClick("WatchVideoBtn", &VideoRewardHelper::OnVideoBtnClick);
  if (HasDiamondBtn()) BindClick("DiamondBtn", &VideoRewardHelper::OnDiamondBtnClick);
}

void VideoRewardHelper::OnVideoBtnClick() {
  engine::Handle<VideoRewardHelper> self(this);
  // Reward types 1 to 7 share their numbers with the ad places of the same reward.
  PlayVideoUtils::Instance().PlayAds(
      [self](bool isSuccess) {
        // The answer can come after the panel is gone, so the handle is checked before the call.
        if (self) self->VideoCallBack(isSuccess);
      },
      static_cast<ShowAdPlace>(static_cast<int>(Type())));
}

void VideoRewardHelper::VideoCallBack(bool isSuccess) {
  if (!isSuccess) return;
  WatchVideoManager::Instance().HandleReward(true);
  CloseView();
}

void VideoRewardHelper::OnDiamondBtnClick() {
  WatchVideoManager& manager = WatchVideoManager::Instance();
  if (!manager.DiamondIsEnough()) {
    GameUIUtils::ShowWindow(WindowID::ShopView);
    return;
  }
  // Reached only when the diamonds cover the price; the shop path above logs no click.
  EventStatsHelper::OnEvent(WatchVideoManager::RewardTypeToEventKey(Type()), "action", "click_diamond");
  manager.HandleReward(false);
  CloseView();
}

void VideoRewardHelper::CloseView() {
  WatchVideoManager::Instance().HideVideoIcon(Type());
  GameUIUtils::CloseWindow(WindowID::WatchVideoView);
}

int VideoRewardHelper::VideoAmount() const { return WatchVideoManager::Instance().GetVideoBuffTime(Type()); }
int VideoRewardHelper::DiamondAmount() const { return WatchVideoManager::Instance().GetDiamondBuffTime(Type()); }
int VideoRewardHelper::DiamondPrice() const { return WatchVideoManager::Instance().GetNeedDiamondCount(Type()); }

std::string VideoRewardHelper::MultipleText(int numerator, int denominator) {
  if (denominator == 0) return "X0";
  // Two decimals at most, trailing zeros dropped: 300 s against 120 s is "X2.5", not "X2".
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(numerator) / denominator);
  std::string text = buffer;
  // "%.2f" prints a point and two decimals, so the stripping cannot pass the point and whole zeros
  // survive: 1200 / 120 gives "10.00", then "10.", then "10".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return "X" + text;
}
