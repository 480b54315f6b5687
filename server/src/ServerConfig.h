// ServerConfig: the operator's settings, from one JSON file (see config/trainer-server.json):
// the response pass phrase shared with the client's build, session lifetime, body limit, the
// remote configuration handed out at login, the user-type rule, the geolocation table, and the
// HTTP layer's deadlines, connection limits and trusted proxies. Built whole and then read-only; a changed file yields
// a new one (ConfigWatcher).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "GeoLocator.h"
#include "TrustedProxies.h"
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
  // Read and ignored: replaced by `trusted_proxies`, which says whose X-Forwarded-For counts.
  bool trust_forwarded_for = false;
  TrustedProxies trusted_proxies;  // none: every peer is the client itself
  // The operator's token of the operations page (GET /ops); empty: the page is off (404).
  std::string ops_token;

  // How long a connection may take over each step; past one it is closed (with a 408 where a
  // reply can still be sent).
  struct Deadlines {
    double request_head_seconds = 10;  // from the first byte of a request to the end of its head
    double request_body_seconds = 30;
    double keep_alive_seconds = 30;  // an idle connection, between requests
    double reply_seconds = 30;       // writing one reply
  } deadlines;

  struct Limits {
    size_t max_connections = 10000;            // open at once, in all
    size_t max_connections_per_address = 256;  // from one peer address (a trusted proxy is exempt)
    size_t max_header_bytes = 16 * 1024;       // request line and header fields (431 past it)
  } limits;

  // The settings of a server run without a file.
  static ServerConfig Defaults();
  // Reads a settings text; a networks file is found relative to `baseDir`.
  static ServerConfig Parse(std::string_view json, const std::filesystem::path& baseDir);
  static ServerConfig Load(const std::filesystem::path& file);
};
