// TipsConfigCSVAutoModel: one row of CSV/tips_config: the tips the main screen cycles through, in file order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct TipsConfigCSVAutoModel {
  static constexpr std::string_view TypeName = "CSV.AutoConfigCsv.TipsConfigCSVAutoModel";

  std::string tips_id;
  // localization key of the tip ('#' shows as a comma)
  std::string tips_key;

  template <class Visit>
  static void VisitFields(Visit&& visit) {
    visit("tips_id", &TipsConfigCSVAutoModel::tips_id);
    visit("tips_key", &TipsConfigCSVAutoModel::tips_key);
  }
};
