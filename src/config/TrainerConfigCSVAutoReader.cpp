/*
 * Loads the trainer stages on construction; the trainer_id index is built from the list and so
 * must follow it.
 */
#include "config/TrainerConfigCSVAutoReader.h"

TrainerConfigCSVAutoReader::TrainerConfigCSVAutoReader() { LoadData(); }

void TrainerConfigCSVAutoReader::LoadData() {
  TrainerConfigCSVAutoModelList = RealLoadConfig(TrainerConfigCSVAutoModel::TypeName, kPath);
  TrainerConfigCSVAutoModelDic = IndexBy(TrainerConfigCSVAutoModelList, &TrainerConfigCSVAutoModel::trainer_id);
}
