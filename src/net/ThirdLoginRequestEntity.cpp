/*
 * Turns the account-link text into an optional user record.
 */
#include "net/ThirdLoginRequestEntity.h"

#include "net/JsonFields.h"

ThirdLoginRequestEntity ThirdLoginRequestEntity::FromJson(std::string_view text) {
  nlohmann::json reply = JsonFields::ParseObject(text, "the account-link reply");
  ThirdLoginRequestEntity entity;
  // The conversion runs UserInfo's from_json, which rejects a "user" that is not an object.
  if (const nlohmann::json* user = JsonFields::Member(reply, "user")) entity.user = user->get<UserInfo>();
  return entity;
}
