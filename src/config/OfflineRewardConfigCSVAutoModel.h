// OfflineRewardConfigCSVAutoModel: one row of CSV/offline_reward_config: the bands of time away and the share of the
// coin income each pays.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct OfflineRewardConfigCSVAutoModel {
  static constexpr std::string_view TypeName = "CSV.AutoConfigCsv.OfflineRewardConfigCSVAutoModel";

  // seconds; where the band starts (the lookup reads only the end)
  int32_t offline_min_time = 0;
  // seconds; the first band whose end exceeds the time away applies
  int32_t offline_max_time = 0;
  // factor on the coin income per second away
  float offline_multiplier = 0;

  template <class Visit>
  static void VisitFields(Visit&& visit) {
    visit("offline_min_time", &OfflineRewardConfigCSVAutoModel::offline_min_time);
    visit("offline_max_time", &OfflineRewardConfigCSVAutoModel::offline_max_time);
    visit("offline_multiplier", &OfflineRewardConfigCSVAutoModel::offline_multiplier);
  }
};
