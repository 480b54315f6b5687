// AutoCsvReaderManager: the owner of the eight game tables. Each table is read the first time
// it is asked for (on the caller's thread, in practice the main thread) and kept for the run;
// every caller gets the same objects. A table that fails to load throws CSVLoadError to that
// caller and leaves nothing behind, so the next access reads it again.
#pragma once

#include <optional>
#include <vector>

#include "config/BaseConfigCSVAutoModel.h"
#include "config/BigNumUnitCSVAutoModel.h"
#include "config/CSVAutoModelDic.h"
#include "config/MilestoneConfigCSVAutoModel.h"
#include "config/OfflineRewardConfigCSVAutoModel.h"
#include "config/QuestionConfigCSVAutoModel.h"
#include "config/ShopCoinConfigCSVAutoModel.h"
#include "config/TipsConfigCSVAutoModel.h"
#include "config/TrainerConfigCSVAutoModel.h"
#include "ui/Singleton.h"

class AutoCsvReaderManager : public Singleton<AutoCsvReaderManager> {
 public:
  // Not read-only: the remote configuration overwrites its interstitial entries after login.
  BaseConfigCSVAutoModel& BaseConfigCSVAutoModelNative();
  CSVAutoModelDic<int32_t, BigNumUnitCSVAutoModel>& BigNumUnitCSVAutoModelDic();
  CSVAutoModelDic<int32_t, MilestoneConfigCSVAutoModel>& MilestoneConfigCSVAutoModelDic();
  // The list and the dictionary come from one reading: the first access of either keeps both.
  std::vector<OfflineRewardConfigCSVAutoModel>& OfflineRewardConfigCSVAutoModelList();
  CSVAutoModelDic<int32_t, OfflineRewardConfigCSVAutoModel>& OfflineRewardConfigCSVAutoModelDic();
  CSVAutoModelDic<int32_t, QuestionConfigCSVAutoModel>& QuestionConfigCSVAutoModelDic();
  CSVAutoModelDic<int32_t, ShopCoinConfigCSVAutoModel>& ShopCoinConfigCSVAutoModelDic();
  std::vector<TipsConfigCSVAutoModel>& TipsConfigCSVAutoModelList();
  CSVAutoModelDic<int32_t, TrainerConfigCSVAutoModel>& TrainerConfigCSVAutoModelDic();

 private:
  friend class Singleton<AutoCsvReaderManager>;
  AutoCsvReaderManager() = default;

  void LoadOfflineRewardConfig();

  std::optional<BaseConfigCSVAutoModel> baseConfigCSVAutoModelNative;
  std::optional<CSVAutoModelDic<int32_t, BigNumUnitCSVAutoModel>> bigNumUnitCSVAutoModelDic;
  std::optional<CSVAutoModelDic<int32_t, MilestoneConfigCSVAutoModel>> milestoneConfigCSVAutoModelDic;
  std::optional<CSVAutoModelDic<int32_t, OfflineRewardConfigCSVAutoModel>> offlineRewardConfigCSVAutoModelDic;
  std::optional<std::vector<OfflineRewardConfigCSVAutoModel>> offlineRewardConfigCSVAutoModelList;
  std::optional<CSVAutoModelDic<int32_t, QuestionConfigCSVAutoModel>> questionConfigCSVAutoModelDic;
  std::optional<CSVAutoModelDic<int32_t, ShopCoinConfigCSVAutoModel>> shopCoinConfigCSVAutoModelDic;
  std::optional<std::vector<TipsConfigCSVAutoModel>> tipsConfigCSVAutoModelList;
  std::optional<CSVAutoModelDic<int32_t, TrainerConfigCSVAutoModel>> trainerConfigCSVAutoModelDic;
};
