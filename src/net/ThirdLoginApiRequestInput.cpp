/*
 * Writes the account-link body from the id and token that UserBasicInfo holds at the moment of the
 * call.
 */
#include "net/ThirdLoginApiRequestInput.h"

#include <nlohmann/json.hpp>

#include "state/UserBasicInfo.h"

std::string ThirdLoginApiRequestInput::uid() const { return UserBasicInfo::Instance().GetUID(); }

std::string ThirdLoginApiRequestInput::access_token() const { return UserBasicInfo::Instance().GetUserAccessToken(); }

std::string ThirdLoginApiRequestInput::ToJson() const {
  // ordered_json keeps the members in insertion order; plain json would sort them by name.
  nlohmann::ordered_json body;
  body["uid"] = uid();
  body["credential"] = credential();
  body["access_token"] = access_token();
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
