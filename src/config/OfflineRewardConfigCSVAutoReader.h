// OfflineRewardConfigCSVAutoReader: reads CSV/offline_reward_config into its rows in file order and the rows by
// `offline_min_time`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/BaseAutoCSVReader.h"
#include "config/OfflineRewardConfigCSVAutoModel.h"

class OfflineRewardConfigCSVAutoReader : public BaseAutoCSVReader<OfflineRewardConfigCSVAutoModel> {
 public:
  static constexpr std::string_view kPath = "CSV/offline_reward_config";

  // Reads the table at once; a table that fails to load throws CSVLoadError.
  OfflineRewardConfigCSVAutoReader();
  void LoadData();

  std::vector<OfflineRewardConfigCSVAutoModel> OfflineRewardConfigCSVAutoModelList;
  CSVAutoModelDic<int32_t, OfflineRewardConfigCSVAutoModel> OfflineRewardConfigCSVAutoModelDic;
};
