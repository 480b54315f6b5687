// DecryptionResultEntity: what the cipher hands back from a decryption, the text and its bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DecryptionResultEntity {
  // The plaintext read as UTF-8 without its leading byte-order mark; bytes that are not UTF-8
  // read as U+FFFD.
  std::string ResultOfString;
  // The UTF-8 bytes of ResultOfString.
  std::vector<uint8_t> ResultOfByteArray;
  // False when some plaintext bytes were not UTF-8 (and so read as U+FFFD).
  bool WasUtf8 = true;
};
