/*
 * Gets random bytes and SHA-256 digests from OpenSSL and hands both back as lower-case hexadecimal
 * text. An OpenSSL call that reports failure ends in a TokenError, so a caller that gets text can
 * use it.
 */
#include "TokenUtils.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <vector>

namespace TokenUtils {
namespace {

std::string ToHex(const unsigned char* bytes, size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(size * 2, '0');
  for (size_t i = 0; i < size; ++i) {
    // High half first: the byte 0x3f becomes "3f".
    text[2 * i] = kDigits[bytes[i] >> 4];
    text[2 * i + 1] = kDigits[bytes[i] & 0x0f];
  }
  return text;
}

// Fetched once: EVP_sha256() makes OpenSSL look the digest up again, under a lock, at each call.
const EVP_MD* Sha256() {
  static EVP_MD* const digest = EVP_MD_fetch(nullptr, "SHA2-256", nullptr);  // kept for the process's life
  if (!digest) throw TokenError("SHA-256 is not available");
  return digest;
}

}  // namespace

std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> random(bytes);
  // RAND_bytes reports success as 1. A size of zero skips the call and gives empty text.
  if (bytes > 0 && RAND_bytes(random.data(), static_cast<int>(bytes)) != 1)
    throw TokenError("the random source failed");
  return ToHex(random.data(), random.size());
}

std::string NewSessionToken() { return RandomHex(32); }

std::string Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, Sha256(), nullptr) != 1) throw TokenError("SHA-256 failed");
  return ToHex(digest, length);
}

}  // namespace TokenUtils
