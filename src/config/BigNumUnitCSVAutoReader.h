// BigNumUnitCSVAutoReader: reads CSV/big_num_unit into its rows in file order and the rows by `units`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/BaseAutoCSVReader.h"
#include "config/BigNumUnitCSVAutoModel.h"

class BigNumUnitCSVAutoReader : public BaseAutoCSVReader<BigNumUnitCSVAutoModel> {
 public:
  static constexpr std::string_view kPath = "CSV/big_num_unit";

  // Reads the table at once; a table that fails to load throws CSVLoadError.
  BigNumUnitCSVAutoReader();
  void LoadData();

  std::vector<BigNumUnitCSVAutoModel> BigNumUnitCSVAutoModelList;
  CSVAutoModelDic<int32_t, BigNumUnitCSVAutoModel> BigNumUnitCSVAutoModelDic;
};
