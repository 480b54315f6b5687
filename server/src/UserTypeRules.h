// UserTypeRules: the operator's rule that types a user at each login ("u_lady", "u_money",
// "u_dev", or any other text, which the client treats as unknown). Rules are tried in order; the
// first whose every condition holds decides; with none, the default type applies. A condition
// names a member of the login request and the texts it may have.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "StoreRecords.h"

class UserTypeRules {
 public:
  class FormatError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  struct Condition {
    std::string member;               // a login member, such as "country" or "android_id"
    std::vector<std::string> values;  // the texts that satisfy it (timezone as decimal text)
  };
  struct Rule {
    std::string utype;
    std::vector<Condition> conditions;
  };

  explicit UserTypeRules(std::string defaultType = "u_money");

  // Throws FormatError when a condition names no member that a login carries.
  void AddRule(Rule rule);
  std::string TypeOf(const LoginProfile& profile) const;
  const std::string& DefaultType() const { return defaultType_; }

 private:
  std::string defaultType_;
  std::vector<Rule> rules_;
};
