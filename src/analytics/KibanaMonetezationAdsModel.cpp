/*
 * Extends the base record's JSON conversion with the four ad fields, giving one flat object, and
 * instantiates the player data's JSON storage for a vector of these records.
 */
#include "analytics/KibanaMonetezationAdsModel.h"

#include <utility>
#include <vector>

#include "analytics/KibanaModelFields.h"
#include "state/StoreJsonImpl.h"

// The stored queue of ad impressions.
template struct StoreJson<std::vector<KibanaMonetezationAdsModel>>;

void to_json(nlohmann::json& json, const KibanaMonetezationAdsModel& model) {
  // The cast picks the base overload; without it the function would call itself. It must run first
  // because it resets json to an empty object.
  to_json(json, static_cast<const KibanaBaseModel&>(model));
  KibanaModelFields::Write(json, "ad_placement_id", model.ad_placement_id);
  KibanaModelFields::Write(json, "ad_platform", model.ad_platform);
  KibanaModelFields::Write(json, "ad_unit", model.ad_unit);
  KibanaModelFields::Write(json, "ad_message", model.ad_message);
}

void from_json(const nlohmann::json& json, KibanaMonetezationAdsModel& model) {
  KibanaMonetezationAdsModel read;
  from_json(json, static_cast<KibanaBaseModel&>(read));
  KibanaModelFields::Read(json, "ad_placement_id", read.ad_placement_id);
  KibanaModelFields::Read(json, "ad_platform", read.ad_platform);
  KibanaModelFields::Read(json, "ad_unit", read.ad_unit);
  KibanaModelFields::Read(json, "ad_message", read.ad_message);
  // Assigned last, so a throw from either the base or the ad members leaves the caller's record
  // unchanged.
  model = std::move(read);
}
