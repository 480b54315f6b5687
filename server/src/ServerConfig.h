// ServerConfig: the operator's settings, from one JSON file (see config/trainer-server.json):
// the response pass phrase shared with the client's build, session lifetime, body limit, the
// remote configuration handed out at login, the user-type rule and the geolocation table.
// Built whole and then read-only; a changed file yields a new one (ConfigWatcher).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "GeoLocator.h"
#include "UserTypeRules.h"

struct ServerConfig {
  // The file cannot be read, is not JSON, or a member is missing, unknown or of the wrong kind;
  // the message names the member.
  class FormatError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // The pass phrase of the client's network record ("SecretKey"), for a server run without a file.
  static constexpr std::string_view kDefaultSecretKey = "Ac4SxX2HNv05l7hXVc8zjZZc";

  std::string secret_key = std::string(kDefaultSecretKey);
  int64_t session_ttl_seconds = 30 * 24 * 3600;
  size_t max_body_bytes = 2 * 1024 * 1024;
  // PostgreSQL connections a server keeps open (read at start only).
  size_t db_pool_size = 8;
  // Reports received longer ago are removed in the background; 0 keeps them all.
  int64_t report_retention_days = 90;
  // The login reply's "config" member as JSON text: "custom_config" with "interstitial_switch",
  // and the "all_placement_id" of "video_config", "interstitial_config" and "banner_config".
  std::string remote_config_json;
  UserTypeRules user_types;
  GeoLocator geolocation;
  // Locate the caller by the first address of X-Forwarded-For (behind the operator's own proxy).
  bool trust_forwarded_for = false;

  // The settings of a server run without a file.
  static ServerConfig Defaults();
  // Reads a settings text; a networks file is found relative to `baseDir`.
  static ServerConfig Parse(std::string_view json, const std::filesystem::path& baseDir);
  static ServerConfig Load(const std::filesystem::path& file);
};
