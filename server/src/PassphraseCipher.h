// PassphraseCipher: the salted pass-phrase encryption of the login reply, byte for byte what
// `openssl enc -aes-256-cbc -md md5 -a -A` writes: Base64 (one line) of "Salted__", 8 random salt
// bytes and AES-256-CBC (PKCS#7) ciphertext, key and IV derived from pass phrase and salt by the
// MD5 derivation of EVP_BytesToKey with one round. Thread-safe; every message gets a fresh salt.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace PassphraseCipher {

// Bad Base64, a text too short to hold the salt, a wrong pass phrase (bad padding), or a failure
// of the random source.
class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string Encrypt(std::string_view plaintext, std::string_view passphrase);
std::string Decrypt(std::string_view base64Text, std::string_view passphrase);

}  // namespace PassphraseCipher
