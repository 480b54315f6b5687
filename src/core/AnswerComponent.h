// AnswerComponent: the quiz's pair of answers (text buttons or picture cards): one right, one
// wrong, in a random order. It also keeps the quiz to one answer. Lives inside AnswerView.
#pragma once

#include "config/QuestionConfigCSVAutoModel.h"
#include "platform/engine/Object.h"
#include "ui/ComponentBase.h"

class AnswerItem;

class AnswerComponent : public ComponentBase {
 public:
  // Tosses for the slot of the right answer and fills both items.
  void InitComponent(const QuestionConfigCSVAutoModel& row, bool isTextQuestion);

  AnswerItem* AnswerOneItem() const { return _AnswerOneItem.Get(); }
  AnswerItem* AnswerTwoItem() const { return _AnswerTwoItem.Get(); }
  // True for the first answer given since InitComponent; false for any later one.
  bool TakeAnswer();
  bool IsAnswered() const { return isAnswered; }
  // Ticks the right answer (after a wrong one was given).
  void RevealCorrectAnswer();

  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Handle<AnswerItem> _AnswerOneItem;
  engine::Handle<AnswerItem> _AnswerTwoItem;
  bool isAnswered = false;
};
