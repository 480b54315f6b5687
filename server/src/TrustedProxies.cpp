/*
 * Reduces IPv4 and IPv6 addresses to one 16-byte form, so a single prefix comparison serves both
 * families. Add fills the list, Contains tests an address against it, and ClientOf walks the
 * forwarded hops with Parse and Contains. A malformed network throws, while malformed request text
 * merely fails to match or ends the walk.
 */
#include "TrustedProxies.h"

#include <arpa/inet.h>

#include <charconv>

#include "ServerText.h"

std::optional<TrustedProxies::Bytes> TrustedProxies::Parse(std::string_view text) {
  if (text.empty() || text.size() >= INET6_ADDRSTRLEN) return std::nullopt;
  std::string copy(text);
  Bytes bytes{};
  if (inet_pton(AF_INET, copy.c_str(), bytes.data() + 12) == 1) {
    bytes[10] = bytes[11] = 0xff;
    return bytes;
  }
  if (inet_pton(AF_INET6, copy.c_str(), bytes.data()) == 1) return bytes;
  return std::nullopt;
}

void TrustedProxies::Add(std::string_view network) {
  network = ServerText::Trim(network);
  size_t slash = network.find('/');
  std::string_view host = network.substr(0, slash);
  std::optional<Bytes> address = Parse(host);
  if (!address) throw FormatError("not a network: \"" + std::string(network) + "\"");
  int width = host.find(':') == std::string_view::npos ? 32 : 128;
  int bits = width;
  if (slash != std::string_view::npos) {
    std::string_view digits = network.substr(slash + 1);
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), bits);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || bits < 0 || bits > width)
      throw FormatError("not a network: \"" + std::string(network) + "\"");
  }
  // Prefixes count from the start of the 16 bytes, so an IPv4 one grows by 96: a /8 is kept as 104
  // bits.
  networks_.push_back({*address, bits + (128 - width)});
}

bool TrustedProxies::Contains(std::string_view text) const {
  std::optional<Bytes> address = Parse(ServerText::Trim(text));
  if (!address) return false;
  for (const Network& network : networks_) {
    int whole = network.bits / 8;
    int rest = network.bits % 8;
    bool same = std::equal(network.address.begin(), network.address.begin() + whole, address->begin());
    uint8_t mask = static_cast<uint8_t>(0xff << (8 - rest));
    // rest is tested first because a full 128-bit prefix makes whole 16, one past the last byte.
    // An IPv4 /20 is 116 bits: 14 whole bytes, then mask 0xf0.
    if (same && (rest == 0 || (network.address[whole] & mask) == ((*address)[whole] & mask))) return true;
  }
  return false;
}

std::string TrustedProxies::ClientOf(std::string_view peer, std::string_view forwardedFor) const {
  std::string client(peer);
  if (forwardedFor.empty() || !Contains(peer)) return client;
  // From the right: each trusted hop names the one before it. An entry that is no address ends
  // the walk, and the hop that wrote it is the client we can vouch for.
  for (size_t end = forwardedFor.size();;) {
    // For "A, B" with the peer and B listed, the walk takes B, then A. A leading comma brings end
    // to 0, and the empty entry stops the walk.
    size_t comma = forwardedFor.rfind(',', end == 0 ? 0 : end - 1);
    size_t begin = comma == std::string_view::npos || comma >= end ? 0 : comma + 1;
    std::string_view entry = ServerText::Trim(forwardedFor.substr(begin, end - begin));
    if (!Parse(entry)) return client;
    client = std::string(entry);
    if (!Contains(entry) || begin == 0) return client;
    end = begin - 1;
  }
}
