// TrainerConfigCSVAutoReader: reads CSV/trainer_config into its rows in file order and the rows by `trainer_id`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/BaseAutoCSVReader.h"
#include "config/TrainerConfigCSVAutoModel.h"

class TrainerConfigCSVAutoReader : public BaseAutoCSVReader<TrainerConfigCSVAutoModel> {
 public:
  static constexpr std::string_view kPath = "CSV/trainer_config";

  // Reads the table at once; a table that fails to load throws CSVLoadError.
  TrainerConfigCSVAutoReader();
  void LoadData();

  std::vector<TrainerConfigCSVAutoModel> TrainerConfigCSVAutoModelList;
  CSVAutoModelDic<int32_t, TrainerConfigCSVAutoModel> TrainerConfigCSVAutoModelDic;
};
