// AnswerItem: one answer of the quiz, as a text button or a picture card. Pressed, it marks
// itself right or wrong (a wrong one also has the right one ticked, so the player learns it), sets the milestone
// reward's multiplier and, one second later, hands over to the milestone reward window and closes the quiz. Lives
// inside AnswerView.
#pragma once

#include "config/QuestionConfigCSVAutoModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/ComponentBase.h"

namespace gui {
class Label;
class Sprite;
}  // namespace gui

class AnswerItem : public ComponentBase {
 public:
  // Shows the right (resource 1) or the wrong (resource 2) answer of the row, as text or
  // picture, with the mark hidden, and binds the press.
  void InitItem(const QuestionConfigCSVAutoModel& row, bool isCorrectAnswer, bool isTextQuestion);
  void OnAnswerItemClick();

  bool IsCorrectAnswer() const { return isCorrectAnswer; }
  // Shows the answer's mark.
  void ShowMark();
  // The answer's mark: "icon_tick" for the right answer, "icon_error" for the wrong one.
  static const char* MarkSpriteName(bool isCorrectAnswer);

  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  // After the answer: the milestone reward window, then the quiz closes.
  static void ShowMilestoneReward();

  engine::Handle<gui::Sprite> _MakeSprite;
  engine::Handle<engine::GameObject> _MarkPanel;
  engine::Handle<gui::Label> _AnswerLabel;
  engine::Handle<gui::Sprite> _AnswerIcon;

  QuestionConfigCSVAutoModel questionConfig;
  bool isCorrectAnswer = false;
};
