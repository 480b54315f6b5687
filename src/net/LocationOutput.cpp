/*
 * Turns the geolocation reply into a LocationOutput, member by member, or throws if its shape is
 * wrong.
 */
#include "net/LocationOutput.h"

#include "net/JsonFields.h"

LocationOutput LocationOutput::FromJson(std::string_view text) {
  nlohmann::json reply = JsonFields::ParseObject(text, "the geolocation answer");
  LocationOutput location;
  JsonFields::Read(reply, "status", location.status);
  JsonFields::Read(reply, "country", location.country);
  JsonFields::Read(reply, "countryCode", location.countryCode);
  JsonFields::Read(reply, "region", location.region);
  JsonFields::Read(reply, "regionName", location.regionName);
  JsonFields::Read(reply, "city", location.city);
  JsonFields::Read(reply, "zip", location.zip);
  // Coordinates must be JSON numbers: "lat": "52.5" as text throws and the whole location is lost,
  // countryCode included.
  JsonFields::Read(reply, "lat", location.lat);
  JsonFields::Read(reply, "lon", location.lon);
  JsonFields::Read(reply, "timezone", location.timezone);
  JsonFields::Read(reply, "isp", location.isp);
  JsonFields::Read(reply, "org", location.org);
  JsonFields::Read(reply, "query", location.query);
  return location;
}
