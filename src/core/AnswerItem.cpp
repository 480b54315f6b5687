/*
 * Runs one quiz answer from setup to reward. InitItem fills the item and binds its press; the
 * press claims the quiz's single answer from the owning AnswerComponent, marks the result, passes
 * the reward factor to QuestionManager and schedules the reward window, so the factor is in place
 * before that window opens.
 */
#include "core/AnswerItem.h"

#include "ads/WatchVideoManager.h"
#include "config/UILocalizeExtension.h"
#include "core/AnswerComponent.h"
#include "core/QuestionManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/Label.h"
#include "platform/gui/Sprite.h"
#include "ui/GameUIUtils.h"

namespace {

// How long the mark stays on screen before the reward window takes over.
constexpr float kRewardDelaySeconds = 1.0f;

}  // namespace

void AnswerItem::VisitFields(engine::FieldVisitor& v) {
  ComponentBase::VisitFields(v);
  v.Field("_MakeSprite", _MakeSprite);
  v.Field("_MarkPanel", _MarkPanel);
  v.Field("_AnswerLabel", _AnswerLabel);
  v.Field("_AnswerIcon", _AnswerIcon);
}

const char* AnswerItem::MarkSpriteName(bool isCorrectAnswer) { return isCorrectAnswer ? "icon_tick" : "icon_error"; }

void AnswerItem::InitItem(const QuestionConfigCSVAutoModel& row, bool isCorrect, bool isTextQuestion) {
  // The callback holds a handle instead of a bare this and tests it, so a press does nothing once
  // the item is gone.
  engine::Handle<AnswerItem> self(this);
  gui::ClickListener::Get(*gameObject()).SetOnClick([self](engine::GameObject&) {
    if (self) self->OnAnswerItemClick();
  });
  questionConfig = row;
  isCorrectAnswer = isCorrect;
  if (_MarkPanel) _MarkPanel->SetActive(false);
  if (isTextQuestion) {
    if (_AnswerLabel) SetUILocalize(*_AnswerLabel, isCorrect ? row.text_answer_resource_1 : row.text_answer_resource_2);
  } else if (_AnswerIcon) {
    _AnswerIcon->SetSpriteName(isCorrect ? row.img_answer_resource_1 : row.img_answer_resource_2);
  }
}

void AnswerItem::OnAnswerItemClick() {
  // One answer per quiz: the other item stays pressable for the second the mark shows.
  auto* owner = gameObject()->GetComponentInParent<AnswerComponent>();
  // Comes first, so a refused second press changes neither marks nor factor and schedules no
  // second reward. With no AnswerComponent above it, the item accepts every press.
  if (owner && !owner->TakeAnswer()) return;
  ShowMark();
  if (!isCorrectAnswer && owner) owner->RevealCorrectAnswer();
  // With wrong_answer_multi at 0.5, a wrong answer passes 0.5 and a right one passes 1.
  QuestionManager::Instance().SetAnswerMulti(isCorrectAnswer ? 1.0f : questionConfig.wrong_answer_multi);
  Invoke(&AnswerItem::ShowMilestoneReward, kRewardDelaySeconds);
}

void AnswerItem::ShowMark() {
  if (_MakeSprite) {
    _MakeSprite->SetSpriteName(MarkSpriteName(isCorrectAnswer));
    _MakeSprite->SetEnabled(true);
  }
  if (_MarkPanel) _MarkPanel->SetActive(true);
}

void AnswerItem::ShowMilestoneReward() {
  // Set before the window is shown, so the type is already there when the window opens.
  WatchVideoManager::Instance().SetCurrentRewardType(RewardType::MILESTONE);
  GameUIUtils::ShowWindow(WindowID::WatchVideoView);
  GameUIUtils::CloseWindow(WindowID::AnswerView);
}
