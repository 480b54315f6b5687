/*
 * Loads the quiz rows on construction; the question_id index is derived from the list, so the list
 * comes first.
 */
#include "config/QuestionConfigCSVAutoReader.h"

QuestionConfigCSVAutoReader::QuestionConfigCSVAutoReader() { LoadData(); }

void QuestionConfigCSVAutoReader::LoadData() {
  QuestionConfigCSVAutoModelList = RealLoadConfig(QuestionConfigCSVAutoModel::TypeName, kPath);
  QuestionConfigCSVAutoModelDic = IndexBy(QuestionConfigCSVAutoModelList, &QuestionConfigCSVAutoModel::question_id);
}
