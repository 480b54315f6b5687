// The game server's encrypted reply, made the way the server makes it: the salted text of the
// command-line cipher tool (marker, salt, AES-256-CBC with the MD5 derivation), Base64.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "net/AESUtils.h"
#include "net/CipherBackend.h"

namespace testsupport {

inline std::string SealForNet(std::string_view plaintext, std::string_view passphrase,
                              std::vector<uint8_t> salt = {1, 2, 3, 4, 5, 6, 7, 8}) {
  AESUtils::Bytes key, iv;
  AESUtils::DeriveKeyAndIV(CipherBackend::AsBytes(passphrase), salt, 1, key, iv);
  std::string marker = "Salted__";
  std::vector<uint8_t> sealed(marker.begin(), marker.end());
  sealed.insert(sealed.end(), salt.begin(), salt.end());
  AESUtils::Bytes cipher = CipherBackend::AesCbcEncrypt({}, CipherBackend::AsBytes(plaintext), key, iv);
  sealed.insert(sealed.end(), cipher.begin(), cipher.end());
  return CipherBackend::Base64Encode(sealed);
}

// {"meta": sealed {"session_token": token}, "data": sealed data}.
inline std::string LoginEnvelope(std::string_view token, const nlohmann::json& data, std::string_view passphrase) {
  nlohmann::json meta{{"session_token", token}};
  return nlohmann::json{{"meta", SealForNet(meta.dump(), passphrase)}, {"data", SealForNet(data.dump(), passphrase)}}
      .dump();
}

}  // namespace testsupport
