/*
 * Types a user by comparing members of the login profile, as text, with the value lists of the
 * stored rules. MemberText is the one place that turns a member name into profile data: AddRule
 * calls it with an empty profile to reject unknown names, and TypeOf calls it with the real one. A
 * member added to the table is therefore accepted by AddRule and readable by TypeOf at once.
 */
#include "UserTypeRules.h"

#include <algorithm>
#include <optional>

namespace {

// The login members a rule may test, as the client names them.
std::optional<std::string> MemberText(const LoginProfile& profile, std::string_view member) {
  struct Field {
    std::string_view name;
    std::string LoginProfile::*text;
  };
  static constexpr Field kFields[] = {
      {"android_id", &LoginProfile::android_id},
      {"idfv", &LoginProfile::idfv},
      {"idfa", &LoginProfile::idfa},
      {"gaid", &LoginProfile::gaid},
      {"app_pkg", &LoginProfile::app_pkg},
      {"app_id", &LoginProfile::app_id},
      {"app_version", &LoginProfile::app_version},
      {"country", &LoginProfile::country},
      {"platform", &LoginProfile::platform},
      {"language", &LoginProfile::language},
      {"os_version", &LoginProfile::os_version},
      {"device_model", &LoginProfile::device_model},
      {"device_name", &LoginProfile::device_name},
      {"resolution", &LoginProfile::resolution},
  };
  // The timezone is not a string member, so it cannot sit in the table and is converted here.
  if (member == "timezone") return std::to_string(profile.timezone);
  for (const Field& field : kFields)
    if (field.name == member) return profile.*field.text;
  return std::nullopt;
}

}  // namespace

UserTypeRules::UserTypeRules(std::string defaultType) : defaultType_(std::move(defaultType)) {}

void UserTypeRules::AddRule(Rule rule) {
  // Whether MemberText finds a member depends on its name alone, so an empty profile is enough for
  // the test. It runs before the rule is stored, so a rejected rule leaves the list unchanged.
  for (const Condition& condition : rule.conditions)
    if (!MemberText(LoginProfile{}, condition.member))
      throw FormatError("a user type rule tests \"" + condition.member + "\", which no login carries");
  rules_.push_back(std::move(rule));
}

std::string UserTypeRules::TypeOf(const LoginProfile& profile) const {
  for (const Rule& rule : rules_) {
    // A rule without conditions holds for every login, so rules after it are never reached; a
    // condition without values never holds. Texts must match exactly, upper and lower case
    // included.
    bool holds = std::all_of(rule.conditions.begin(), rule.conditions.end(), [&](const Condition& condition) {
      std::optional<std::string> text = MemberText(profile, condition.member);
      return text && std::find(condition.values.begin(), condition.values.end(), *text) != condition.values.end();
    });
    if (holds) return rule.utype;
  }
  return defaultType_;
}
