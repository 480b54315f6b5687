/*
 * Splits the reply envelope into its two texts and leaves both still encrypted; a text that is not
 * an object throws before either member is read.
 */
#include "net/ResponseEntryptOutput.h"

#include "net/JsonFields.h"

ResponseEntryptOutput ResponseEntryptOutput::FromJson(std::string_view text) {
  nlohmann::json envelope = JsonFields::ParseObject(text, "the reply envelope");
  ResponseEntryptOutput entity;
  JsonFields::Read(envelope, "data", entity.data);
  JsonFields::Read(envelope, "meta", entity.meta);
  return entity;
}
