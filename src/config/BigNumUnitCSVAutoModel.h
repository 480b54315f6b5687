// BigNumUnitCSVAutoModel: one row of CSV/big_num_unit: the suffixes of big numbers by count of thousands
// (BigNumberManager).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct BigNumUnitCSVAutoModel {
  static constexpr std::string_view TypeName = "CSV.AutoConfigCsv.BigNumUnitCSVAutoModel";

  // count of thousands (1 = thousands)
  int32_t units = 0;
  // the suffix shown after a mantissa of that many thousands
  std::string units_mean;

  template <class Visit>
  static void VisitFields(Visit&& visit) {
    visit("units", &BigNumUnitCSVAutoModel::units);
    visit("units_mean", &BigNumUnitCSVAutoModel::units_mean);
  }
};
