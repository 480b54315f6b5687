/*
 * Maps an IP address to a country through a sorted table of address ranges. IPv4 and IPv6 share
 * one 16-byte form in network byte order, so comparing arrays byte by byte compares addresses.
 * Adding networks turns each into its first and last address, then rebuilds the order and the
 * running maximum that lookups rely on; a lookup does a binary search and then walks back.
 */
#include "GeoLocator.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>

#include "ServerText.h"

using ServerText::Trim;

GeoLocator::GeoLocator(std::string defaultCountryCode) : defaultCountryCode_(std::move(defaultCountryCode)) {}

std::optional<GeoLocator::Address> GeoLocator::Parse(std::string_view text) {
  // inet_pton needs a terminated string, hence the copy; text too long for any address is refused
  // before it is made.
  if (text.empty() || text.size() >= INET6_ADDRSTRLEN) return std::nullopt;
  std::string copy(text);
  Address address{};
  in_addr v4{};
  if (inet_pton(AF_INET, copy.c_str(), &v4) == 1) {
    address[10] = 0xff;
    address[11] = 0xff;
    std::memcpy(address.data() + 12, &v4, 4);
    return address;
  }
  in6_addr v6{};
  if (inet_pton(AF_INET6, copy.c_str(), &v6) == 1) {
    std::memcpy(address.data(), &v6, 16);
    return address;
  }
  return std::nullopt;
}

bool GeoLocator::IsLocal(const Address& a) {
  static constexpr std::array<uint8_t, 12> kMappedPrefix{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  if (std::equal(kMappedPrefix.begin(), kMappedPrefix.end(), a.begin())) {
    uint8_t b0 = a[12], b1 = a[13];
    // The masks cover 172.16 to 172.31 and 100.64 to 100.127.
    return b0 == 0 || b0 == 10 || b0 == 127 || (b0 == 169 && b1 == 254) || (b0 == 172 && (b1 & 0xf0) == 16) ||
           (b0 == 192 && b1 == 168) || (b0 == 100 && (b1 & 0xc0) == 64);  // last: carrier-grade NAT
  }
  bool zeroPrefix = std::all_of(a.begin(), a.begin() + 15, [](uint8_t b) { return b == 0; });
  if (zeroPrefix && (a[15] == 0 || a[15] == 1)) return true;                // :: and ::1
  return (a[0] & 0xfe) == 0xfc || (a[0] == 0xfe && (a[1] & 0xc0) == 0x80);  // unique-local, link-local
}

void GeoLocator::Append(std::string_view network, std::string countryCode, std::string country) {
  network = Trim(network);
  size_t slash = network.find('/');
  std::optional<Address> address = Parse(network.substr(0, slash));
  if (!address) throw FormatError("not a network: \"" + std::string(network) + "\"");
  bool v4 = network.find(':') == std::string_view::npos;
  int maxBits = v4 ? 32 : 128;
  int bits = maxBits;
  if (slash != std::string_view::npos) {
    std::string_view digits = network.substr(slash + 1);
    // Three digits at most keep stoi in range, and the last test both sets bits and checks it.
    if (digits.empty() || digits.size() > 3 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; }) ||
        (bits = std::stoi(std::string(digits))) > maxBits)
      throw FormatError("not a network: \"" + std::string(network) + "\"");
  }
  if (countryCode.empty()) throw FormatError("the network " + std::string(network) + " has no country code");
  int prefix = bits + (v4 ? 96 : 0);
  Network entry{*address, *address, networks_.size(), Location{std::move(countryCode), std::move(country)}};
  for (int bit = prefix; bit < 128; ++bit) {
    uint8_t mask = static_cast<uint8_t>(0x80u >> (bit % 8));
    entry.first[bit / 8] &= static_cast<uint8_t>(~mask);
    entry.last[bit / 8] |= mask;
  }
  networks_.push_back(std::move(entry));
}

void GeoLocator::Index() {
  std::sort(networks_.begin(), networks_.end(), [](const Network& a, const Network& b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.last != b.last) return a.last > b.last;  // the outer network first: the inner is met first walking back
    // Of equal networks the later one sorts last, so the walk back meets it first.
    return a.order < b.order;
  });
  reach_.resize(networks_.size());
  for (size_t i = 0; i < networks_.size(); ++i)
    reach_[i] = i == 0 ? networks_[i].last : std::max(reach_[i - 1], networks_[i].last);
}

void GeoLocator::AddNetwork(std::string_view network, std::string countryCode, std::string country) {
  Append(network, std::move(countryCode), std::move(country));
  Index();
}

void GeoLocator::LoadNetworks(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw FormatError("cannot read the networks file " + file.string());
  std::string line;
  for (size_t number = 1; std::getline(in, line); ++number) {
    std::string_view text = Trim(std::string_view(line).substr(0, line.find('#')));
    if (text.empty()) continue;
    size_t comma = text.find(',');
    size_t second = comma == std::string_view::npos ? comma : text.find(',', comma + 1);
    if (comma == std::string_view::npos)
      throw FormatError(file.string() + ":" + std::to_string(number) + ": expected NETWORK,CODE[,NAME]");
    std::string code(Trim(text.substr(comma + 1, second == std::string_view::npos ? second : second - comma - 1)));
    // The name is all that follows the second comma, so it may hold commas itself.
    std::string name(second == std::string_view::npos ? std::string_view{} : Trim(text.substr(second + 1)));
    try {
      Append(text.substr(0, comma), std::move(code), std::move(name));
    } catch (const FormatError& error) {
      throw FormatError(file.string() + ":" + std::to_string(number) + ": " + error.what());
    }
  }
  Index();
}

std::optional<GeoLocator::Location> GeoLocator::Locate(std::string_view text) const {
  std::optional<Address> address = Parse(text);
  if (!address) return std::nullopt;
  if (!IsLocal(*address)) {
    // Networks from here on start past the address, so only those before it can hold it.
    auto after = std::upper_bound(networks_.begin(), networks_.end(), *address,
                                  [](const Address& a, const Network& n) { return a < n.first; });
    for (size_t i = static_cast<size_t>(after - networks_.begin()); i-- > 0 && reach_[i] >= *address;)
      if (networks_[i].last >= *address) return networks_[i].location;
  }
  return Location{defaultCountryCode_, {}};
}
