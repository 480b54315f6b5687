// CipherBackend: the primitives under the game's cipher and key digest (AES-CBC with PKCS#7,
// MD5, standard Base64, the MD5 key derivation of the salted envelope). Its .cpp is the one file
// of the game that talks to the crypto library; nothing of that library shows here.
// Thread-safe: algorithms are fetched once per process, working contexts are kept per thread.
// Failures throw CipherError.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CipherBackend {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline ByteView AsBytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }

// --- digest
std::array<uint8_t, 16> Md5(ByteView data);

// --- AES in CBC mode with PKCS#7 padding; a 16, 24 or 32-byte key picks AES-128, -192 or -256,
// the IV is 16 bytes (anything else is a CipherError).
// Enciphers `prefix` followed by `text` (the byte-order mark goes in front without a copy).
Bytes AesCbcEncrypt(ByteView prefix, ByteView text, ByteView key, ByteView iv);
// Throws when the input is not whole blocks or its padding is wrong.
Bytes AesCbcDecrypt(ByteView cipher, ByteView key, ByteView iv);

// --- standard Base64 with "=" padding, no line breaks
std::string Base64Encode(ByteView bytes);
// Blanks and line breaks are skipped; what remains must be whole groups of four characters of
// the alphabet, with "=" only as the last one or two.
Bytes Base64Decode(std::string_view text);

// --- the salted envelope's key derivation: MD5 over data and salt, `count` rounds, for AES-256-CBC
// (a 32-byte key and a 16-byte IV). The salt is empty or 8 bytes.
void DeriveAes256KeyAndIV(ByteView data, ByteView salt, int count, Bytes& key, Bytes& iv);

}  // namespace CipherBackend
