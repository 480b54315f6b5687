/*
 * Spells an MD5 digest as text, two digits per byte, by table lookup.
 */
#include "state/MD5Utils.h"

#include "net/CipherBackend.h"

namespace MD5Utils {

std::string Md5Encript(std::string_view plainText) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex(32, '0');
  size_t i = 0;
  for (uint8_t b : CipherBackend::Md5(CipherBackend::AsBytes(plainText))) {
    // High half first: 0x3F becomes "3f".
    hex[i++] = kDigits[b >> 4];
    hex[i++] = kDigits[b & 0x0F];
  }
  return hex;
}

}  // namespace MD5Utils
