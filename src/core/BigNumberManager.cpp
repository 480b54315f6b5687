/*
 * Looks up unit suffixes and the largest unit count in the table held by AutoCsvReaderManager.
 */
#include "core/BigNumberManager.h"

#include "config/AutoCsvReaderManager.h"

BigNumberManager::BigNumberManager()
    : bigNumUnitCSVAutoModelDic(AutoCsvReaderManager::Instance().BigNumUnitCSVAutoModelDic()) {}

const std::string& BigNumberManager::GetUnitsMean(int32_t units) const {
  static const std::string kNone;
  static const std::string kUnknown = "gg";
  if (units == 0) return kNone;
  const BigNumUnitCSVAutoModel* row = bigNumUnitCSVAutoModelDic.TryGet(units);
  return row ? row->units_mean : kUnknown;
}

int32_t BigNumberManager::GetMaxUnits() const {
  // Size minus one is a key, not a position: with ten rows this reads the row keyed 9.
  return bigNumUnitCSVAutoModelDic.at(static_cast<int32_t>(bigNumUnitCSVAutoModelDic.size()) - 1).units;
}
