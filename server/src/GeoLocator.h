// GeoLocator: the country of an IP address (IPv4 or IPv6) from the operator's table of networks.
// Loopback, private, link-local and unspecified addresses, and addresses in no listed network,
// get the default country. Built once per configuration, then read-only (thread-safe).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class GeoLocator {
 public:
  // A network that is not "ADDRESS/BITS" (or a bare address), or a bad line of a ranges file.
  class FormatError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  struct Location {
    std::string countryCode;
    std::string country;  // the name, when the table gives one
  };

  explicit GeoLocator(std::string defaultCountryCode = "US");

  // --- building
  // Adds a network such as "203.0.113.0/24" or "2001:db8::/32". Where networks nest, the inner
  // one wins (a /24 listed inside a /16); of two equal networks, the one added later.
  void AddNetwork(std::string_view network, std::string countryCode, std::string country = {});
  // Adds the networks of a text file, one "NETWORK,CODE[,NAME]" a line; '#' starts a comment.
  void LoadNetworks(const std::filesystem::path& file);

  // --- looking up
  // The location of the address, or nothing when the text is no IP address.
  std::optional<Location> Locate(std::string_view address) const;
  const std::string& DefaultCountryCode() const { return defaultCountryCode_; }
  size_t NetworkCount() const { return networks_.size(); }

 private:
  using Address = std::array<uint8_t, 16>;  // IPv4 as ::ffff:a.b.c.d
  struct Network {
    Address first;
    Address last;
    size_t order;  // insertion order, for ties
    Location location;
  };

  static std::optional<Address> Parse(std::string_view text);
  static bool IsLocal(const Address& address);
  void Append(std::string_view network, std::string countryCode, std::string country);
  void Index();

  std::string defaultCountryCode_;
  std::vector<Network> networks_;  // by first address, then outer before inner
  std::vector<Address> reach_;     // reach_[i]: the highest `last` among networks_[0..i]
};
