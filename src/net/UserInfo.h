// UserInfo: the game server's record of a user, as the login answer and the account-link reply
// carry it under "user". Every member is optional in a reply; the JSON names are the fields'.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

struct UserInfo {
  int32_t credits = 0;
  int32_t in_app_credits = 0;
  std::string uid;
  std::string rid;
  std::string credential;
  std::string app_pkg;
  std::string app_id;
  std::string country;
  std::string platform;
  std::string create_time;
  std::string update_time;
  std::string email;
  std::string username;
  std::string avatar;
  std::string utype;

  // The record's JSON text.
  std::string toString() const;

  bool operator==(const UserInfo&) const = default;
};

// A member that is missing or null keeps its default; one of another kind, or a value that is
// not an object, is a ResponseFormatError.
void to_json(nlohmann::json& json, const UserInfo& user);
void from_json(const nlohmann::json& json, UserInfo& user);
