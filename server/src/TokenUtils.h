// TokenUtils: random identifiers and session tokens from OpenSSL's random source, and the digest
// under which a token is stored (the store never holds a token itself). Thread-safe.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace TokenUtils {

// The random source or the digest failed.
class TokenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `bytes` random bytes as lower-case hexadecimal text (2 × bytes characters).
std::string RandomHex(size_t bytes);
// A new bearer token: 256 random bits as 64 hexadecimal characters.
std::string NewSessionToken();
// SHA-256 of the text, as 64 hexadecimal characters.
std::string Sha256Hex(std::string_view text);

}  // namespace TokenUtils
