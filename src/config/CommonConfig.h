// CommonConfig: the build's common record (resource "Config/CommonConfig"): the analytics SDK's
// application keys, the attribution SDK's tokens, the ad mediation's credentials and placements, and the preference
// store's cipher key and IV. The same for every installation of a build: changing sKEY or sIV makes every stored value
// unreadable.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

struct CommonConfig {
  // The text is not a JSON object with every member below of its type and shape.
  class FormatError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  std::string AnalyticsAndroidAppKey;
  std::string AnalyticsIOSAppKey;
  // The channel the analytics start reports; optional in the file.
  std::string AnalyticsChannel;
  // Attribution tokens by their name ("APP_TOKEN", "OPEN_APP_1", ...), one set per store
  // platform; optional in the file (a build without them sends no attribution events).
  std::map<std::string, std::string, std::less<>> AttributionAndroidTokens;
  std::map<std::string, std::string, std::less<>> AttributionIOSTokens;
  // The ad mediation's application id (a letter and 13 lowercase hex digits) and key (32 lowercase
  // hex digits), and the placement ids (each a letter and 13 lowercase hex digits) of the three ad
  // formats; optional in the file (a build without them shows no ads).
  std::string AdAppId;
  std::string AdAppKey;
  std::string AdVideoPlacementId;
  std::string AdInterstitialPlacementId;
  std::string AdBannerPlacementId;
  // 32 printable ASCII characters: their bytes are the AES-256 key of stored values.
  std::string sKEY;
  // 24 characters of standard Base64 that decode to the 16-byte IV of stored values.
  std::string sIV;

  static CommonConfig FromJson(std::string_view json);
};
