// LocationOperation: the IP-geolocation service, a whole URL off the server domain (requests
// send it with ConfigHttpDomain(false)). The build's service is the geolocation endpoint beside
// the game server, in the public service's JSON shape, so its host follows the server domain.
#pragma once

#include "net/RequestOperation.h"

class LocationOperation final : public RequestOperation {
 public:
  static constexpr const char* SERVICE_PATH = "/geo";

  // "http://" + the configured server domain + SERVICE_PATH.
  std::string Route() const override;
  ::Method Method() const override { return Method::Get; }
};
