// KibanaMonetezationAdsModel: one ad impression reported to the game server: the device and
// user fields of the login's snapshot plus the ad network's ids. The queue of undelivered ones is
// stored as the JSON array of these records (player data MonetezationAdsKibanaEvent).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "analytics/KibanaBaseModel.h"

struct KibanaMonetezationAdsModel : KibanaBaseModel {
  // The ad network's placement id.
  std::string ad_placement_id;
  // The ad network's numeric firm id, decimal.
  std::string ad_platform;
  // The mediation ad unit id.
  std::string ad_unit;
  // Always "impression".
  std::string ad_message;

  bool operator==(const KibanaMonetezationAdsModel&) const = default;
};

// The base model's members and the four above in one JSON object; read as leniently as the base.
void to_json(nlohmann::json& json, const KibanaMonetezationAdsModel& model);
void from_json(const nlohmann::json& json, KibanaMonetezationAdsModel& model);
