/*
 * Loads each game table on first request and hands out references to the kept copy. An accessor
 * tests its optional, builds the matching reader if it is empty, and moves the table out of that
 * short-lived reader. The optional is assigned only once the reader has been constructed, so an
 * exception during loading leaves it empty and the next call tries again.
 */
#include "config/AutoCsvReaderManager.h"

#include <utility>

#include "config/BaseConfigCSVAutoReader.h"
#include "config/BigNumUnitCSVAutoReader.h"
#include "config/MilestoneConfigCSVAutoReader.h"
#include "config/OfflineRewardConfigCSVAutoReader.h"
#include "config/QuestionConfigCSVAutoReader.h"
#include "config/ShopCoinConfigCSVAutoReader.h"
#include "config/TipsConfigCSVAutoReader.h"
#include "config/TrainerConfigCSVAutoReader.h"

// Changes made through the returned reference reach later callers, because a filled optional is
// not read again.
BaseConfigCSVAutoModel& AutoCsvReaderManager::BaseConfigCSVAutoModelNative() {
  if (!baseConfigCSVAutoModelNative)
    baseConfigCSVAutoModelNative = std::move(BaseConfigCSVAutoReader().BaseConfigCSVAutoModelNative);
  return *baseConfigCSVAutoModelNative;
}

CSVAutoModelDic<int32_t, BigNumUnitCSVAutoModel>& AutoCsvReaderManager::BigNumUnitCSVAutoModelDic() {
  if (!bigNumUnitCSVAutoModelDic)
    bigNumUnitCSVAutoModelDic = std::move(BigNumUnitCSVAutoReader().BigNumUnitCSVAutoModelDic);
  return *bigNumUnitCSVAutoModelDic;
}

CSVAutoModelDic<int32_t, MilestoneConfigCSVAutoModel>& AutoCsvReaderManager::MilestoneConfigCSVAutoModelDic() {
  if (!milestoneConfigCSVAutoModelDic)
    milestoneConfigCSVAutoModelDic = std::move(MilestoneConfigCSVAutoReader().MilestoneConfigCSVAutoModelDic);
  return *milestoneConfigCSVAutoModelDic;
}

// Fills both forms from a single reader. Its construction comes before either assignment, so a
// failed load leaves the list and the dictionary both empty.
void AutoCsvReaderManager::LoadOfflineRewardConfig() {
  OfflineRewardConfigCSVAutoReader reader;
  offlineRewardConfigCSVAutoModelList = std::move(reader.OfflineRewardConfigCSVAutoModelList);
  offlineRewardConfigCSVAutoModelDic = std::move(reader.OfflineRewardConfigCSVAutoModelDic);
}

// Whichever of this and the dictionary accessor is called first does the loading; the other then
// finds its optional filled. The two hold separate objects, so a change to a row in one does not
// show in the other.
std::vector<OfflineRewardConfigCSVAutoModel>& AutoCsvReaderManager::OfflineRewardConfigCSVAutoModelList() {
  if (!offlineRewardConfigCSVAutoModelList) LoadOfflineRewardConfig();
  return *offlineRewardConfigCSVAutoModelList;
}

CSVAutoModelDic<int32_t, OfflineRewardConfigCSVAutoModel>& AutoCsvReaderManager::OfflineRewardConfigCSVAutoModelDic() {
  if (!offlineRewardConfigCSVAutoModelDic) LoadOfflineRewardConfig();
  return *offlineRewardConfigCSVAutoModelDic;
}

// The reader is a temporary, so its dictionary is moved out instead of copied.
CSVAutoModelDic<int32_t, QuestionConfigCSVAutoModel>& AutoCsvReaderManager::QuestionConfigCSVAutoModelDic() {
  if (!questionConfigCSVAutoModelDic)
    questionConfigCSVAutoModelDic = std::move(QuestionConfigCSVAutoReader().QuestionConfigCSVAutoModelDic);
  return *questionConfigCSVAutoModelDic;
}

CSVAutoModelDic<int32_t, ShopCoinConfigCSVAutoModel>& AutoCsvReaderManager::ShopCoinConfigCSVAutoModelDic() {
  if (!shopCoinConfigCSVAutoModelDic)
    shopCoinConfigCSVAutoModelDic = std::move(ShopCoinConfigCSVAutoReader().ShopCoinConfigCSVAutoModelDic);
  return *shopCoinConfigCSVAutoModelDic;
}

// Kept only as a list, so there is no lookup by key for this table here.
std::vector<TipsConfigCSVAutoModel>& AutoCsvReaderManager::TipsConfigCSVAutoModelList() {
  if (!tipsConfigCSVAutoModelList)
    tipsConfigCSVAutoModelList = std::move(TipsConfigCSVAutoReader().TipsConfigCSVAutoModelList);
  return *tipsConfigCSVAutoModelList;
}

CSVAutoModelDic<int32_t, TrainerConfigCSVAutoModel>& AutoCsvReaderManager::TrainerConfigCSVAutoModelDic() {
  if (!trainerConfigCSVAutoModelDic)
    trainerConfigCSVAutoModelDic = std::move(TrainerConfigCSVAutoReader().TrainerConfigCSVAutoModelDic);
  // The reference points into the optional's own storage and stays usable as long as the manager
  // keeps that table.
  return *trainerConfigCSVAutoModelDic;
}
