// VideoTimeContent: the vertical strip of reward icons on the main screen. Element i of
// VideoTimeComponents serves RewardType i + 1. An icon that comes up takes the lowest free slot
// of four (slot 4, below the others, when all four are taken) under UIGrid, intervalLength
// apart; an icon that goes down is parked, inactive, at hideShowPos and frees its slot. The
// free-coin offer is not in the strip: the main screen flies it across (FlyCoinTime), and the
// strip only starts its countdown and passes its end on as FreeCoinGet (false).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "ads/RewardType.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Math.h"
#include "ui/ComponentBase.h"

namespace gui {
class Grid;
}
class VideoTimeComponent;

class VideoTimeContent : public ComponentBase {
 public:
  static constexpr int SLOT_COUNT = 4;

  // The slot a new icon takes: the lowest free one of 0 to 3, or 4 when all are taken.
  int GetVideoIconShowIndex() const;

  // The icon of a reward type; null for a type the strip has no icon for.
  VideoTimeComponent* Icon(RewardType type) const;
  // The slot of a shown icon; -1 when it is not shown.
  int SlotOf(RewardType type) const;
  const std::vector<int>& HaveShowIndexList() const { return haveShowIndexList; }

  void VisitFields(engine::FieldVisitor& visitor) override;

  // Template members.
  std::vector<engine::Handle<VideoTimeComponent>> VideoTimeComponents;
  engine::Handle<gui::Grid> UIGrid;
  engine::Handle<VideoTimeComponent> FlyCoinTime;
  engine::Vec2 hideShowPos{150, 450};
  int32_t intervalLength = 170;

 protected:
  void OnComponentInit() override;
  std::vector<MessageName> AddMessage() override;
  void HandleMessage(const MessageBody& message) override;

 private:
  void ShowIcon(RewardType type);
  void HideIcon(RewardType type);
  void Park(VideoTimeComponent& icon);

  std::map<RewardType, int> videoIconShowIndexDic;
  std::vector<int> haveShowIndexList;
};
