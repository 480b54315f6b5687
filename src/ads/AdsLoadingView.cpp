/*
 * Polls for a rewarded video from the window's update and ends the wait with one of the two
 * callbacks taken from the context. OnCreatWindow starts the clock, OnShowWindow stores the
 * callbacks, and OnWindowUpdate calls Check until finished is set.
 */
#include "ads/AdsLoadingView.h"

#include <memory>

#include "ads/PlayVideoUtils.h"
#include "platform/engine/Time.h"
#include "ui/GameUIUtils.h"

void AdsLoadingView::OnCreatWindow() { startTime = lastCheckTime = engine::Time::time(); }

void AdsLoadingView::OnShowWindow(ContextData contextData) {
  if (!contextData) throw ContextError("baseWindowContextData can not be null");
  auto model = std::dynamic_pointer_cast<VideoLoadingModel>(contextData);
  if (!model) throw ContextError("baseWindowContextData is not a VideoLoadingModel");
  OnRewardVideoCanShowNow = model->OnRewardVideoCanShowNow;
  OnRewardVideoLoadingFailure = model->OnRewardVideoLoadingFailure;
}

void AdsLoadingView::OnWindowUpdate() {
  if (finished) return;
  float now = engine::Time::time();
  // The total limit is tested first, and its Check still looks for a video: one that became ready
  // since the last poll is shown at 4 seconds, not reported as a failure.
  if (now - startTime >= TOTAL_CHECK_TIME) {
    Check(true);
  } else if (now - lastCheckTime >= WAIT_CHECK_TIME) {
    lastCheckTime = now;
    Check(false);
  }
}

void AdsLoadingView::Check(bool withClose) {
  if (PlayVideoUtils::Instance().IsVideoReady()) {
    // Set before the callback and the close, so that an update during either cannot tell the
    // context twice.
    finished = true;
    // Copies: closing may free this window before the callback returns.
    auto canShowNow = OnRewardVideoCanShowNow;
    if (canShowNow) canShowNow();
    GameUIUtils::CloseWindow(WindowID::AdsLoadingView);
  } else if (withClose) {
    finished = true;
    auto failure = OnRewardVideoLoadingFailure;
    GameUIUtils::CloseWindow(WindowID::AdsLoadingView);
    if (failure) failure();
  }
}
