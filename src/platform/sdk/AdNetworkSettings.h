// AdNetworkSettings: how the simulated ad network behaves: how often and how fast it fills a
// load, how long its videos run, and the mode that tests and scripts force (instant, never
// filling, failing every show). Read from the text resource "Config/AdNetwork" (JSON, members
// named like the fields below, all optional) and from the command line.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

enum class AdNetworkMode {
  Normal = 0,   // loads finish after the latency and fill at the fill rate; videos run their length
  Instant = 1,  // loads fill at once; a shown video ends at once, rewarded, without an overlay
  None = 2,     // nothing ever fills
  Failing = 3,  // loads fill, but every full-screen show fails and banners never load
};

// "normal", "instant", "none", "failing"; nullopt for any other text.
std::optional<AdNetworkMode> ParseAdNetworkMode(std::string_view text);
std::string_view AdNetworkModeText(AdNetworkMode mode);

struct AdNetworkSettings {
  // The text is not a JSON object whose members have the types and ranges below.
  class FormatError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  AdNetworkMode mode = AdNetworkMode::Normal;
  // Share of loads that fill, 0 to 1.
  double fillRate = 0.9;
  // Game seconds from a load to its answer (and from Init to its answer).
  double loadLatencySeconds = 1.5;
  // Length of a rewarded video; closing before its end forfeits the reward.
  double videoSeconds = 15;
  // A shown banner swaps its creative this often (0: never).
  double bannerRefreshSeconds = 30;
  // The simulated networks behind the mediation; each fill comes from one of them.
  std::vector<int> networkIds{1, 3, 7};
  // Seed of the fill draws; 0 draws a fresh one at each session start.
  unsigned seed = 0;

  // Members missing from the text keep the values of `base` (the defaults above).
  static AdNetworkSettings FromJson(std::string_view json);
  static AdNetworkSettings FromJson(std::string_view json, const AdNetworkSettings& base);
};

}  // namespace sdk
