// QuestionManager: the quiz's state that outlives its window: the multiplier of the next
// milestone reward, which the quiz sets on an answer (1 for the right one, the question's
// wrong-answer multiplier otherwise) and the milestone reward reads; it keeps its value until
// the next answer, so a quiz closed unanswered leaves the previous one. Also the question rows
// (milestone n asks question n) and the toss for the slot of the right answer. Main thread only.
#pragma once

#include "config/QuestionConfigCSVAutoModel.h"
#include "ui/Singleton.h"

class QuestionManager : public Singleton<QuestionManager> {
 public:
  float AnswerMulti() const { return answerMulti; }
  void SetAnswerMulti(float value) { answerMulti = value; }

  // The row of the question; std::out_of_range when the table has none.
  const QuestionConfigCSVAutoModel& GetQuestionConfig(int questionId) const;
  // The row of the question, or null when the table has none.
  const QuestionConfigCSVAutoModel* FindQuestionConfig(int questionId) const;
  // A fair coin toss: whether the first answer slot shows the right answer.
  bool FirstAnswerIsCorrectAnswer() const;

 private:
  friend class Singleton<QuestionManager>;
  QuestionManager() = default;

  float answerMulti = 1.0f;
};
