// The records the store keeps and hands back: a player's login profile, the user record that the
// client reads as "user", and the two kinds of report. Plain data; member names follow the JSON
// members of the client's requests and replies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The device and application profile of a login request. `device_id` is what the user is found
// by: "android_id" when the client sent one, else "idfv".
struct LoginProfile {
  std::string device_id;
  std::string android_id;
  std::string idfv;
  std::string idfa;
  std::string gaid;
  std::string app_pkg;
  std::string app_id;
  std::string app_version;
  std::string country;
  std::string platform;
  std::string language;
  int64_t timezone = 0;
  std::string os_version;
  std::string device_model;
  std::string device_name;
  std::string resolution;
};

// A user as the client's "user" member reads it. Times are UTC milliseconds.
struct UserRecord {
  std::string uid;
  std::string rid;
  std::string utype;
  std::string credential;
  std::string app_pkg;
  std::string app_id;
  std::string country;  // reported by the country request, else the device's own at login
  std::string platform;
  std::string email;
  std::string username;
  std::string avatar;
  int64_t credits = 0;
  int64_t in_app_credits = 0;
  int64_t create_time = 0;
  int64_t update_time = 0;
};

// One ad impression. `record_json` is the whole record as received (canonical JSON, members in
// name order), `record_hash` its SHA-256: identical records are stored once.
struct ImpressionReport {
  std::string record_hash;
  std::string record_json;
  std::optional<std::string> uid;
  std::optional<std::string> category;
  std::optional<std::string> ad_local_place;
  std::optional<std::string> ad_placement_id;
  std::optional<std::string> ad_platform;
  std::optional<std::string> ad_unit;
  std::optional<std::string> ad_message;
  std::optional<std::string> timestamp_milli;
};

// One active-user report; `report_hash` is the SHA-256 of its canonical JSON.
struct ActiveReport {
  std::string report_hash;
  std::optional<std::string> uid;
  std::optional<std::string> app_pkg;
  std::optional<std::string> app_id;
  std::optional<std::string> app_version;
  std::optional<std::string> platform;
  std::optional<std::string> country;
  std::optional<std::string> timestamp_milli;
};

// What a batch of reports did: how many were received, how many were new.
struct StoreOutcome {
  int64_t received = 0;
  int64_t stored = 0;
};
