// VideoTimeComponent: one reward icon of the main screen (or the flying free-coins offer): it
// counts AdShowTime seconds down on its label, in fixed steps, and then takes itself down and
// restarts its offer's interval. A tap opens the watch-video window for its reward; the offer
// stays up in WatchVideoManager until that window closes. Either way down, it tells the strip
// (VideoTimeChangeAction with false), which frees its slot.
#pragma once

#include <cstdint>

#include "ads/RewardType.h"
#include "platform/engine/FieldVisitor.h"
#include "ui/ComponentBase.h"

namespace gui {
class Label;
}

class VideoTimeComponent : public ComponentBase {
 public:
  // Starts the countdown of a freshly shown icon for `type`.
  void UpdateShowTime(RewardType type);
  // Stops counting and takes the icon down; `isHide` (a timeout) also ends the offer in the
  // manager, which restarts its interval.
  void HideVideoIcon(bool isHide);
  void OnVideoIconClick();

  RewardType rewardType() const { return rewardType_; }
  int32_t showTime() const { return showTime_; }
  bool IsCounting() const { return bUpdate; }

  void VisitFields(engine::FieldVisitor& visitor) override;

  // Template members: the countdown (may be absent) and the tappable area.
  engine::Handle<gui::Label> TimeLabel;
  engine::Handle<engine::GameObject> ClickBtn;
  // Seconds per count.
  float interval = 1.0f;

 protected:
  void OnComponentFixedUpdate() override;

 private:
  static constexpr float kStepSlack = 1e-4f;

  void RefreshLabel();

  RewardType rewardType_ = RewardType::None;
  int32_t showTime_ = 0;
  bool bUpdate = false;
  float tempTime = 0;
};
