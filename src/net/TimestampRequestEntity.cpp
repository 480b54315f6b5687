/*
 * Reads the optional "data" member as a server time, handing it to ServerTime as JSON text again.
 */
#include "net/TimestampRequestEntity.h"

#include "net/JsonFields.h"

TimestampRequestEntity TimestampRequestEntity::FromJson(std::string_view text) {
  nlohmann::json reply = JsonFields::ParseObject(text, "the server-time reply");
  TimestampRequestEntity entity;
  if (const nlohmann::json* data = JsonFields::Member(reply, "data")) {
    try {
      entity.data = ServerTime::FromJson(JsonFields::Dump(*data));
    } catch (const ServerTime::FormatError& e) {
      // Callers see a bad time as the same exception type as any other malformed reply, with the
      // ServerTime message kept.
      throw ResponseFormatError(std::string("the server-time reply's \"data\": ") + e.what());
    }
  }
  return entity;
}
