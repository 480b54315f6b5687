// BigNumberManager: the suffix shown after a big number's mantissa for its count of thousands
// ("K", "M", "B", "T", "aa" ... "zz"), from the big_num_unit table, which it takes from
// AutoCsvReaderManager when it is created (so creating it loads that table).
#pragma once

#include <cstdint>
#include <string>

#include "config/BigNumUnitCSVAutoModel.h"
#include "config/CSVAutoModelDic.h"
#include "ui/Singleton.h"

class BigNumberManager : public Singleton<BigNumberManager> {
 public:
  // "" for 0 units; the row's units_mean; "gg" for a count the table has no row for.
  const std::string& GetUnitsMean(int32_t units) const;
  // The units of the row keyed (row count − 1); a table without that row is broken data and
  // throws std::out_of_range.
  int32_t GetMaxUnits() const;

 private:
  friend class Singleton<BigNumberManager>;
  BigNumberManager();

  const CSVAutoModelDic<int32_t, BigNumUnitCSVAutoModel>& bigNumUnitCSVAutoModelDic;
};
