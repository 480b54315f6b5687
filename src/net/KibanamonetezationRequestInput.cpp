/*
 * Writes the collected records as one compact JSON object under "record".
 */
#include "net/KibanamonetezationRequestInput.h"

#include <nlohmann/json.hpp>

std::string KibanamonetezationRequestInput::ToJson() const {
  nlohmann::json body;
  body["record"] = record;
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
