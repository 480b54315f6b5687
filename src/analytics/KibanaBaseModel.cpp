/*
 * Converts the fields shared by the report records to JSON and back, one member per field, through
 * the Write and Read helpers of KibanaModelFields. Both directions spell out the same fifteen
 * member names, so a field added or renamed has to change in both functions or it is lost when a
 * stored record is read back. The ad record's own conversions call these first and then handle
 * their additional members.
 */
#include "analytics/KibanaBaseModel.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "analytics/KibanaModelFields.h"

void to_json(nlohmann::json& json, const KibanaBaseModel& model) {
  // Starts from an empty object, dropping whatever the caller's value held; a derived record must
  // therefore add its own members after this call.
  json = nlohmann::json::object();
  KibanaModelFields::Write(json, "uid", model.uid);
  KibanaModelFields::Write(json, "app_pkg", model.app_pkg);
  KibanaModelFields::Write(json, "app_id", model.app_id);
  KibanaModelFields::Write(json, "app_version", model.app_version);
  KibanaModelFields::Write(json, "platform", model.platform);
  KibanaModelFields::Write(json, "country", model.country);
  KibanaModelFields::Write(json, "gaid", model.gaid);
  KibanaModelFields::Write(json, "idfa", model.idfa);
  KibanaModelFields::Write(json, "idfv", model.idfv);
  KibanaModelFields::Write(json, "android_id", model.android_id);
  KibanaModelFields::Write(json, "language", model.language);
  KibanaModelFields::Write(json, "timezone", model.timezone);
  KibanaModelFields::Write(json, "timestamp_milli", model.timestamp_milli);
  KibanaModelFields::Write(json, "category", model.category);
  KibanaModelFields::Write(json, "ad_local_place", model.ad_local_place);
}

void from_json(const nlohmann::json& json, KibanaBaseModel& model) {
  if (!json.is_object()) throw std::invalid_argument("a report record is a JSON object");
  // Fills a fresh model, so a member of the wrong type throws before the caller's model is
  // touched, and a missing member ends up empty instead of keeping an old value.
  KibanaBaseModel read;
  KibanaModelFields::Read(json, "uid", read.uid);
  KibanaModelFields::Read(json, "app_pkg", read.app_pkg);
  KibanaModelFields::Read(json, "app_id", read.app_id);
  KibanaModelFields::Read(json, "app_version", read.app_version);
  KibanaModelFields::Read(json, "platform", read.platform);
  KibanaModelFields::Read(json, "country", read.country);
  KibanaModelFields::Read(json, "gaid", read.gaid);
  KibanaModelFields::Read(json, "idfa", read.idfa);
  KibanaModelFields::Read(json, "idfv", read.idfv);
  KibanaModelFields::Read(json, "android_id", read.android_id);
  KibanaModelFields::Read(json, "language", read.language);
  KibanaModelFields::Read(json, "timezone", read.timezone);
  KibanaModelFields::Read(json, "timestamp_milli", read.timestamp_milli);
  KibanaModelFields::Read(json, "category", read.category);
  KibanaModelFields::Read(json, "ad_local_place", read.ad_local_place);
  model = std::move(read);
}
