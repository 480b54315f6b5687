// NetworkConfig: the build's game-server record (resource "Config/NetworkConfig"): the hosts
// requests go to, the HTTP client's limits, the application id sent with every request and the
// pass phrase of the encrypted login reply. The same for every installation of a build.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct NetworkConfig {
  // The text is not a JSON object with every member below of its type.
  class FormatError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // Hosts are "host" or "host:port", without scheme or path: the request layer puts the scheme
  // in front and the route behind, and matches its domain scores against them.
  std::string DevServerDomain;
  std::string ProServerDomain;
  // Tried in this order when requests to ProServerDomain fail.
  std::vector<std::string> ProServerDomainBackUp;
  uint8_t MaxConnectionPerServer = 0;
  int32_t RequestTimeout = 0;     // seconds, the whole request
  int32_t ConnectionTimeout = 0;  // seconds, connecting only
  std::string ApplicationId;
  std::string SecretKey;
  // Carried by the record, never sent; optional in the file.
  std::string IOSClientName;
  std::string AnClientName;
  std::string EditorClientName;

  static NetworkConfig FromJson(std::string_view json);
};
