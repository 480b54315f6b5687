/*
 * Maps a user record to and from JSON through one shared member list, so writing and reading
 * cannot disagree on a name. The JSON library finds to_json and from_json by argument-dependent
 * lookup.
 */
#include "net/UserInfo.h"

#include "net/JsonFields.h"

namespace {

// user binds as const when writing and as mutable when reading. A field left out of this list is
// neither written nor read.
template <class Visit>
void VisitMembers(Visit&& visit, auto& user) {
  visit("credits", user.credits);
  visit("in_app_credits", user.in_app_credits);
  visit("uid", user.uid);
  visit("rid", user.rid);
  visit("credential", user.credential);
  visit("app_pkg", user.app_pkg);
  visit("app_id", user.app_id);
  visit("country", user.country);
  visit("platform", user.platform);
  visit("create_time", user.create_time);
  visit("update_time", user.update_time);
  visit("email", user.email);
  visit("username", user.username);
  visit("avatar", user.avatar);
  visit("utype", user.utype);
}

}  // namespace

std::string UserInfo::toString() const { return JsonFields::Dump(nlohmann::json(*this)); }

void to_json(nlohmann::json& json, const UserInfo& user) {
  json = nlohmann::json::object();
  VisitMembers([&](const char* name, const auto& field) { json[name] = field; }, user);
}

void from_json(const nlohmann::json& json, UserInfo& user) {
  if (!json.is_object()) throw ResponseFormatError("the user record is not a JSON object: " + json.dump());
  // Fields are filled in list order, directly in user, so a throw at a later one leaves the
  // earlier ones already changed.
  VisitMembers([&](const char* name, auto& field) { JsonFields::Read(json, name, field); }, user);
}
