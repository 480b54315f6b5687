// TrustedProxies: the operator's own proxies (the "trusted_proxies" setting), and the client
// address of a request seen through them. X-Forwarded-For is written by whoever sent the request,
// so only the hops the operator trusts count: the client is the right-most entry that is not one
// of those proxies. A peer outside the list is the client itself, whatever it forwards. Built
// once per settings, then read-only (thread-safe).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TrustedProxies {
 public:
  // A network that is not "ADDRESS/BITS" or a bare address.
  class FormatError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // "10.0.0.0/8", "192.0.2.7", "2001:db8::/32".
  void Add(std::string_view network);
  bool Empty() const { return networks_.empty(); }
  bool Contains(std::string_view address) const;

  // The client of a request from `peer` that carried these X-Forwarded-For values (all of the
  // request's fields joined by commas, in order).
  std::string ClientOf(std::string_view peer, std::string_view forwardedFor) const;

 private:
  using Bytes = std::array<uint8_t, 16>;  // IPv4 as ::ffff:a.b.c.d
  struct Network {
    Bytes address;
    int bits;  // of the 128
  };

  static std::optional<Bytes> Parse(std::string_view text);

  std::vector<Network> networks_;
};
