// MilestoneConfigCSVAutoModel: one row of CSV/milestone_config: the muscle rates at which a milestone (and its quiz) is
// reached.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct MilestoneConfigCSVAutoModel {
  static constexpr std::string_view TypeName = "CSV.AutoConfigCsv.MilestoneConfigCSVAutoModel";

  // milestone number, 1 upward
  int32_t mile_stone_id = 0;
  // muscle rate that reaches it
  double mile_stone_level = 0;

  template <class Visit>
  static void VisitFields(Visit&& visit) {
    visit("mile_stone_id", &MilestoneConfigCSVAutoModel::mile_stone_id);
    visit("mile_stone_level", &MilestoneConfigCSVAutoModel::mile_stone_level);
  }
};
