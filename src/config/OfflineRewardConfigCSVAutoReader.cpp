/*
 * Loads the offline reward bands on construction, filling the row list first and then indexing it
 * by each band's start time.
 */
#include "config/OfflineRewardConfigCSVAutoReader.h"

OfflineRewardConfigCSVAutoReader::OfflineRewardConfigCSVAutoReader() { LoadData(); }

void OfflineRewardConfigCSVAutoReader::LoadData() {
  OfflineRewardConfigCSVAutoModelList = RealLoadConfig(OfflineRewardConfigCSVAutoModel::TypeName, kPath);
  OfflineRewardConfigCSVAutoModelDic =
      IndexBy(OfflineRewardConfigCSVAutoModelList, &OfflineRewardConfigCSVAutoModel::offline_min_time);
}
