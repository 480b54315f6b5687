/*
 * Fills the free-training panel with the video's duration, the diamond price, the ratio of the two
 * rewards and a picture of the player's character. Closing it also announces that the free-upgrade
 * offer is off.
 */
#include "ads/FreeUpgradeRewardHelper.h"

#include "config/UILocalizeExtension.h"
#include "config/UILocalizeKey.h"
#include "platform/gui/Label.h"
#include "platform/gui/Sprite.h"
#include "state/CommonDataHandler.h"
#include "ui/MessageManager.h"

void FreeUpgradeRewardHelper::InitView() {
  if (auto* time = MemberAs<gui::Label>("TimeLabel"))
    SetUILocalize(*time, std::string(UILocalizeKey::FreeTrainingDesc), std::to_string(VideoAmount()));
  SetLabel("DiamondCostLabel", std::to_string(DiamondPrice()));
  SetLabel("MultiPleLabel", MultipleText(DiamondAmount(), VideoAmount()));
  // The picture is chosen each time InitView runs, so it follows the current character.
  if (auto* people = MemberAs<gui::Sprite>("PeopleSprite"))
    people->SetSpriteName(CommonDataHandler::Instance().IsMaleCharacter() ? "icon_video_fatman" : "icon_video_female");
  BindClickEvent();
}

void FreeUpgradeRewardHelper::CloseView() {
  // Sent before the base class closes the view, so listeners are told while this panel is still
  // open.
  MessageManager::Instance().SendMessage(MessageName::FreeUpLevelStatusChange, {false});
  VideoRewardHelper::CloseView();
}
