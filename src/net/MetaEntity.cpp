/*
 * Reads the session token from the envelope's meta text.
 */
#include "net/MetaEntity.h"

#include "net/JsonFields.h"

MetaEntity MetaEntity::FromJson(std::string_view text) {
  nlohmann::json meta = JsonFields::ParseObject(text, "the envelope's meta");
  // Read alone would accept a missing or null token and leave it empty.
  if (!JsonFields::Member(meta, "session_token")) throw ResponseFormatError("the envelope's meta has no session_token");
  MetaEntity entity;
  JsonFields::Read(meta, "session_token", entity.session_token);
  return entity;
}
