/*
 * Hands one quiz row to two answer items, makes one of them the right answer and lets a single
 * press through until the next InitComponent.
 */
#include "core/AnswerComponent.h"

#include "core/AnswerItem.h"
#include "core/QuestionManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Log.h"

void AnswerComponent::VisitFields(engine::FieldVisitor& v) {
  ComponentBase::VisitFields(v);
  v.Field("_AnswerOneItem", _AnswerOneItem);
  v.Field("_AnswerTwoItem", _AnswerTwoItem);
}

void AnswerComponent::InitComponent(const QuestionConfigCSVAutoModel& row, bool isTextQuestion) {
  isAnswered = false;
  if (!_AnswerOneItem || !_AnswerTwoItem) {
    engine::Log::Error("AnswerComponent: ", gameObject()->Name(), " lacks _AnswerOneItem or _AnswerTwoItem");
    return;
  }
  // One toss serves both items: the second gets its negation, so exactly one of them is right.
  bool firstIsCorrect = QuestionManager::Instance().FirstAnswerIsCorrectAnswer();
  _AnswerOneItem->InitItem(row, firstIsCorrect, isTextQuestion);
  _AnswerTwoItem->InitItem(row, !firstIsCorrect, isTextQuestion);
}

void AnswerComponent::RevealCorrectAnswer() {
  for (AnswerItem* item : {_AnswerOneItem.Get(), _AnswerTwoItem.Get()})
    if (item && item->IsCorrectAnswer()) item->ShowMark();
}

// A latch: the first call sets isAnswered, and InitComponent clears it for the next quiz.
bool AnswerComponent::TakeAnswer() {
  if (isAnswered) return false;
  isAnswered = true;
  return true;
}
