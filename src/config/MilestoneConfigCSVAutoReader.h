// MilestoneConfigCSVAutoReader: reads CSV/milestone_config into its rows in file order and the rows by `mile_stone_id`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/BaseAutoCSVReader.h"
#include "config/MilestoneConfigCSVAutoModel.h"

class MilestoneConfigCSVAutoReader : public BaseAutoCSVReader<MilestoneConfigCSVAutoModel> {
 public:
  static constexpr std::string_view kPath = "CSV/milestone_config";

  // Reads the table at once; a table that fails to load throws CSVLoadError.
  MilestoneConfigCSVAutoReader();
  void LoadData();

  std::vector<MilestoneConfigCSVAutoModel> MilestoneConfigCSVAutoModelList;
  CSVAutoModelDic<int32_t, MilestoneConfigCSVAutoModel> MilestoneConfigCSVAutoModelDic;
};
