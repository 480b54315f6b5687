/*
 * Loads the milestone rows on construction; the list is filled first because the mile_stone_id
 * index is built from it.
 */
#include "config/MilestoneConfigCSVAutoReader.h"

MilestoneConfigCSVAutoReader::MilestoneConfigCSVAutoReader() { LoadData(); }

void MilestoneConfigCSVAutoReader::LoadData() {
  MilestoneConfigCSVAutoModelList = RealLoadConfig(MilestoneConfigCSVAutoModel::TypeName, kPath);
  MilestoneConfigCSVAutoModelDic =
      IndexBy(MilestoneConfigCSVAutoModelList, &MilestoneConfigCSVAutoModel::mile_stone_id);
}
