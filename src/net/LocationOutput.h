// LocationOutput: the geolocation service's answer, in the public service's members. The game
// uses only countryCode.
#pragma once

#include <string>
#include <string_view>

struct LocationOutput {
  std::string status;
  std::string country;
  std::string countryCode;
  std::string region;
  std::string regionName;
  std::string city;
  std::string zip;
  double lat = 0;
  double lon = 0;
  std::string timezone;
  std::string isp;
  std::string org;
  std::string query;

  // ResponseFormatError when the text is not a JSON object or a member is of another kind.
  static LocationOutput FromJson(std::string_view text);
};
