// AESUtils: the game's symmetric cipher for short texts. A text becomes the Base64 of its AES-CBC
// (PKCS#7) ciphertext, enciphered behind the UTF-8 byte-order mark, and back. The preference store
// encrypts every stored value with it; the server's salted login reply is opened with it too.
// Any thread; nothing is cached but the expanded key of the last call on the thread.
//
// Text overloads take the key as the UTF-8 bytes of a text and the IV as Base64. Empty arguments
// are CipherArgumentError / CipherArgumentNullError; a text that does not open is CipherError
// (net/CipherError.h). Nothing here catches either.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/CipherError.h"
#include "net/DecryptionResultEntity.h"

namespace AESUtils {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// --- encryption
// key = UTF-8 bytes of keyStr (16, 24 or 32 of them), IV = the 16 bytes that IVStr decodes to.
std::string AESEncrtyptToStr(std::string_view plainText, std::string_view keyStr, std::string_view IVStr);
std::string AESEncrtyptToStr(std::string_view plainText, ByteView key, ByteView iv);
// Without the argument checks: an empty plaintext enciphers the byte-order mark alone.
std::string EncrtyptToStr(std::string_view plainText, ByteView key, ByteView iv);

// --- decryption
std::string AESDecryptToStr(std::string_view cipherText, std::string_view keyStr, std::string_view IVStr);
std::string AESDecryptToStr(std::string_view cipherText, ByteView key, ByteView iv);
// Base64-decodes cipherText, then the byte overload's text.
std::string DecryptToStr(std::string_view cipherText, ByteView key, ByteView iv);
DecryptionResultEntity DecryptToStr(ByteView cipherByte, ByteView key, ByteView iv);

// --- the server's salted envelope
// Opens the Base64 of an 8-byte marker (ignored), an 8-byte salt and the AES-256-CBC ciphertext,
// with the key and IV derived from the passphrase and salt in one round.
std::string DecryptDataFromNet(std::string_view inputBase64, std::string_view passphrase);
// The MD5 derivation of the command-line tool's salted format: 32 key bytes and 16 IV bytes.
// The salt is empty or 8 bytes; count is at least 1.
void DeriveKeyAndIV(ByteView data, ByteView salt, int count, Bytes& key, Bytes& iv);

}  // namespace AESUtils
