/*
 * Looks up quiz rows in the shared config table and picks the answer slot.
 */
#include "core/QuestionManager.h"

#include "config/AutoCsvReaderManager.h"
#include "core/RandomUtils.h"

const QuestionConfigCSVAutoModel& QuestionManager::GetQuestionConfig(int questionId) const {
  return AutoCsvReaderManager::Instance().QuestionConfigCSVAutoModelDic().at(questionId);
}

const QuestionConfigCSVAutoModel* QuestionManager::FindQuestionConfig(int questionId) const {
  return AutoCsvReaderManager::Instance().QuestionConfigCSVAutoModelDic().TryGet(questionId);
}

// Draws 0 to 1999 and divides by 1000, so 1000 to 1999 give true.
bool QuestionManager::FirstAnswerIsCorrectAnswer() const { return RandomUtils::GetRandom(0, 2, 1000) == 1; }
