/*
 * Builds the geolocation URL from the domain configured at call time.
 */
#include "net/LocationOperation.h"

#include "config/NetworkConfigLoader.h"

std::string LocationOperation::Route() const {
  return "http://" + NetworkConfigLoader::Instance().GetServerDomain() + SERVICE_PATH;
}
