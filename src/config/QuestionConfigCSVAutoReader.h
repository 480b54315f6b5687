// QuestionConfigCSVAutoReader: reads CSV/question_config into its rows in file order and the rows by `question_id`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/BaseAutoCSVReader.h"
#include "config/QuestionConfigCSVAutoModel.h"

class QuestionConfigCSVAutoReader : public BaseAutoCSVReader<QuestionConfigCSVAutoModel> {
 public:
  static constexpr std::string_view kPath = "CSV/question_config";

  // Reads the table at once; a table that fails to load throws CSVLoadError.
  QuestionConfigCSVAutoReader();
  void LoadData();

  std::vector<QuestionConfigCSVAutoModel> QuestionConfigCSVAutoModelList;
  CSVAutoModelDic<int32_t, QuestionConfigCSVAutoModel> QuestionConfigCSVAutoModelDic;
};
