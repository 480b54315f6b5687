// TipsConfigCSVAutoReader: reads CSV/tips_config into its rows in file order and the rows by `tips_id`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/BaseAutoCSVReader.h"
#include "config/TipsConfigCSVAutoModel.h"

class TipsConfigCSVAutoReader : public BaseAutoCSVReader<TipsConfigCSVAutoModel> {
 public:
  static constexpr std::string_view kPath = "CSV/tips_config";

  // Reads the table at once; a table that fails to load throws CSVLoadError.
  TipsConfigCSVAutoReader();
  void LoadData();

  std::vector<TipsConfigCSVAutoModel> TipsConfigCSVAutoModelList;
  CSVAutoModelDic<std::string, TipsConfigCSVAutoModel> TipsConfigCSVAutoModelDic;
};
