/*
 * Loads the tips on construction, then indexes the finished list by tips_id, which is a text key.
 */
#include "config/TipsConfigCSVAutoReader.h"

TipsConfigCSVAutoReader::TipsConfigCSVAutoReader() { LoadData(); }

void TipsConfigCSVAutoReader::LoadData() {
  TipsConfigCSVAutoModelList = RealLoadConfig(TipsConfigCSVAutoModel::TypeName, kPath);
  TipsConfigCSVAutoModelDic = IndexBy(TipsConfigCSVAutoModelList, &TipsConfigCSVAutoModel::tips_id);
}
