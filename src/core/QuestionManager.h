// QuestionManager: the quiz's state that outlives its window. For now only the multiplier of the
// next milestone reward, which the quiz sets on an answer (1 for the right one, the question's
// wrong-answer multiplier otherwise) and the milestone reward reads; it keeps its value until
// the next answer. Main thread only.
#pragma once

#include "ui/Singleton.h"

class QuestionManager : public Singleton<QuestionManager> {
 public:
  float AnswerMulti() const { return answerMulti; }
  void SetAnswerMulti(float value) { answerMulti = value; }

 private:
  friend class Singleton<QuestionManager>;
  QuestionManager() = default;

  float answerMulti = 1.0f;
};
