/*
 * Keeps the strip of reward icons on the main screen. A VideoTimeChangeAction message with true
 * puts the reward's icon in the first free slot and starts its countdown; one with false parks it
 * and frees the slot. The slot list and the type-to-slot map describe the same icons and must
 * change together. The flying free-coins offer has its own component and is started by
 * FreeCoinGet.
 */
#include "ads/VideoTimeContent.h"

#include <algorithm>

#include "ads/VideoTimeComponent.h"
#include "ads/WatchVideoManager.h"
#include "analytics/EventStatsHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/gui/Grid.h"
#include "ui/MessageManager.h"

void VideoTimeContent::VisitFields(engine::FieldVisitor& v) {
  ComponentBase::VisitFields(v);
  v.Field("VideoTimeComponents", VideoTimeComponents);
  v.Field("UIGrid", UIGrid);
  v.Field("FlyCoinTime", FlyCoinTime);
  v.Field("hideShowPos", hideShowPos);
  v.Field("intervalLength", intervalLength);
}

void VideoTimeContent::OnComponentInit() {
  for (const auto& icon : VideoTimeComponents)
    if (icon) Park(*icon);
}

std::vector<MessageName> VideoTimeContent::AddMessage() {
  messageList.push_back(MessageName::VideoTimeChangeAction);
  messageList.push_back(MessageName::FreeCoinGet);
  return messageList;
}

void VideoTimeContent::HandleMessage(const MessageBody& message) {
  switch (message.name) {
    case MessageName::VideoTimeChangeAction: {
      RewardType type = message.ParamAs<RewardType>(0);
      if (message.ParamAs<bool>(1))
        ShowIcon(type);
      else
        HideIcon(type);
      break;
    }
    case MessageName::FreeCoinGet:
      // Only true matters here; the false that HideIcon sends for free coins passes through
      // without effect.
      if (message.ParamAs<bool>(0) && FlyCoinTime) FlyCoinTime->UpdateShowTime(RewardType::FREECOIN);
      break;
    default: break;
  }
}

// Returns the lowest free slot: with 0 and 2 taken it gives 1. When all are taken it gives
// SLOT_COUNT, one position past the last regular slot.
int VideoTimeContent::GetVideoIconShowIndex() const {
  for (int slot = 0; slot < SLOT_COUNT; ++slot)
    if (std::find(haveShowIndexList.begin(), haveShowIndexList.end(), slot) == haveShowIndexList.end()) return slot;
  return SLOT_COUNT;
}

VideoTimeComponent* VideoTimeContent::Icon(RewardType type) const {
  // The icon list must follow the order of the RewardType numbers: AUTOCLICK (1) is entry 0 and
  // MILESTONE (7) entry 6. None gives -1 and so no icon.
  int index = static_cast<int>(type) - 1;
  if (index < 0 || index >= static_cast<int>(VideoTimeComponents.size())) return nullptr;
  return VideoTimeComponents[index].Get();
}

int VideoTimeContent::SlotOf(RewardType type) const {
  auto found = videoIconShowIndexDic.find(type);
  return found == videoIconShowIndexDic.end() ? -1 : found->second;
}

void VideoTimeContent::ShowIcon(RewardType type) {
  VideoTimeComponent* icon = Icon(type);
  // Tested before a slot is chosen, so an icon that cannot be shown does not hold one.
  if (!icon || !UIGrid) {
    engine::Log::Warning("VideoTimeContent: no icon for reward ", RewardTypeText(type));
    return;
  }
  // An icon announced twice keeps the slot it has rather than holding two.
  int slot = SlotOf(type);
  if (slot < 0) {
    slot = GetVideoIconShowIndex();
    videoIconShowIndexDic[type] = slot;
    haveShowIndexList.push_back(slot);
  }
  engine::GameObject& object = *icon->gameObject();
  object.SetParent(UIGrid->gameObject(), false);
  // Set after the parent, since the position is relative to it. Slots run downwards: slot 2 with
  // an intervalLength of 100 sits at y -200.
  object.SetLocalPosition({0, -static_cast<float>(slot * intervalLength), 0});
  object.SetActive(true);
  icon->UpdateShowTime(type);
  EventStatsHelper::OnEvent(WatchVideoManager::RewardTypeToEventKey(type), "action", "show");
}

void VideoTimeContent::HideIcon(RewardType type) {
  // The free-coins icon counts down with the same component, so its end arrives here too. It is
  // passed on as FreeCoinGet with false, and no strip slot is touched.
  if (type == RewardType::FREECOIN) {
    MessageManager::Instance().SendMessage(MessageName::FreeCoinGet, {false});
    return;
  }
  // Parked before the slot lookup, so an icon is put away even if it holds no slot.
  if (VideoTimeComponent* icon = Icon(type)) Park(*icon);
  auto found = videoIconShowIndexDic.find(type);
  if (found == videoIconShowIndexDic.end()) return;
  // The other icons stay where they are; the gap goes to the next icon shown.
  std::erase(haveShowIndexList, found->second);
  videoIconShowIndexDic.erase(found);
}

void VideoTimeContent::Park(VideoTimeComponent& icon) {
  engine::GameObject& object = *icon.gameObject();
  // Switched off, taken out of the grid and moved to hideShowPos; ShowIcon undoes all three.
  object.SetActive(false);
  object.SetParent(gameObject(), false);
  object.SetLocalPosition({hideShowPos.x, hideShowPos.y, 0});
}
