/*
 * Loads the number suffixes during construction, as a list and as a lookup by units.
 */
#include "config/BigNumUnitCSVAutoReader.h"

BigNumUnitCSVAutoReader::BigNumUnitCSVAutoReader() { LoadData(); }

void BigNumUnitCSVAutoReader::LoadData() {
  BigNumUnitCSVAutoModelList = RealLoadConfig(BigNumUnitCSVAutoModel::TypeName, kPath);
  // Built from the list, so it must follow the line that fills it.
  BigNumUnitCSVAutoModelDic = IndexBy(BigNumUnitCSVAutoModelList, &BigNumUnitCSVAutoModel::units);
}
