// KibanaBaseModel: the device and user fields that every report to the game server repeats,
// taken once per login and copied into each record. JSON member names are the field names.
// Every field is text; ad_local_place is the one that may be absent (written as JSON null).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

struct KibanaBaseModel {
  std::string uid;
  std::string app_pkg;
  std::string app_id;
  std::string app_version;
  std::string platform;
  std::string country;
  std::string gaid;
  std::string idfa;
  std::string idfv;
  std::string android_id;
  std::string language;
  // Whole hours of the standard UTC offset, decimal.
  std::string timezone;
  // UTC milliseconds of the event, decimal.
  std::string timestamp_milli;
  // The ad format's member name.
  std::string category;
  // The game place of the ad; absent for reports without one.
  std::optional<std::string> ad_local_place;

  bool operator==(const KibanaBaseModel&) const = default;
};

// The JSON object of the fields. Reading is lenient the way the stored queue needs it: a
// missing member or null keeps the field's empty value; a member of another type, or a JSON
// value that is not an object, is an error (nlohmann::json::exception or std::invalid_argument).
void to_json(nlohmann::json& json, const KibanaBaseModel& model);
void from_json(const nlohmann::json& json, KibanaBaseModel& model);
