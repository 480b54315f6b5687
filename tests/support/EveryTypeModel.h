// A table model with a field of every kind a table can fill, under the headers of
// tests/fixtures/csv/every_type.csv, for the table reader's tests and its fuzz target.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/BigNumber.h"

namespace testsupport {

struct EveryTypeModel {
  static constexpr std::string_view TypeName = "Tests.EveryTypeModel";
  int32_t id = 0;
  int64_t count = 0;
  double rate = 0;
  float scale = 0;
  bool flag = false;
  std::vector<int32_t> steps;
  std::vector<int64_t> counts;
  std::vector<double> rates;
  std::vector<float> scales;
  std::vector<bool> flags;
  BigNumber big;
  // Not "": a test can tell a field without a header (it keeps this) from an empty cell.
  std::string name = "unset";

  template <class Visit>
  static void VisitFields(Visit&& visit) {
    visit("id", &EveryTypeModel::id);
    visit("count", &EveryTypeModel::count);
    visit("rate", &EveryTypeModel::rate);
    visit("scale", &EveryTypeModel::scale);
    visit("flag", &EveryTypeModel::flag);
    visit("steps", &EveryTypeModel::steps);
    visit("counts", &EveryTypeModel::counts);
    visit("rates", &EveryTypeModel::rates);
    visit("scales", &EveryTypeModel::scales);
    visit("flags", &EveryTypeModel::flags);
    visit("big", &EveryTypeModel::big);
    visit("name", &EveryTypeModel::name);
  }
};

}  // namespace testsupport
