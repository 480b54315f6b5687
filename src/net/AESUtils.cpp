/*
 * Encrypts text to Base64 with AES in CBC mode and turns such text back into valid UTF-8. The
 * public string and byte forms check their arguments and then meet in EncrtyptToStr and
 * DecryptToStr, which do not check again. Encryption puts a UTF-8 byte order mark before the text,
 * and decryption removes one if it is there. DecryptDataFromNet takes a different input, in which
 * the salt travels with the data and key and IV are derived from a passphrase.
 */
#include "net/AESUtils.h"

#include <algorithm>

#include "net/CipherBackend.h"

namespace AESUtils {
namespace {

constexpr uint8_t kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Continuation bytes have 10 as their top two bits, which is the range 0x80 to 0xBF: 0x82 passes,
// 0x41 does not.
bool Continuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// A well-formed sequence's length by its lead byte (0: no sequence starts with it), and the
// range its second byte must fall in.
struct Sequence {
  size_t length;
  // The full continuation range is the default; leads that allow less narrow one end of it.
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
};

Sequence SequenceOf(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2};
  // A second byte below 0xA0 would spell a code point that fits in two bytes, which UTF-8 forbids.
  // The 0x90 after 0xF0 does the same for code points that fit in three.
  if (lead == 0xE0) return {3, 0xA0};
  // Has to stand before the test for 0xE1 to 0xEF, which also covers 0xED and would allow the full
  // range.
  if (lead == 0xED) return {3, 0x80, 0x9F};  // no surrogates
  if (lead >= 0xE1 && lead <= 0xEF) return {3};
  if (lead == 0xF0) return {4, 0x90};
  if (lead == 0xF4) return {4, 0x80, 0x8F};  // nothing beyond U+10FFFF
  if (lead >= 0xF1 && lead <= 0xF3) return {4};
  // Reached by stray continuation bytes, by 0xC0 and 0xC1, and by 0xF5 and above.
  return {0};
}

// The bytes as UTF-8 text: each maximal piece that cannot start or continue a well-formed
// sequence becomes one U+FFFD, as Unicode recommends for decoders. A damaged value then
// reads as odd text instead of bytes that no later JSON writer would take.
std::string ReadUtf8(ByteView bytes) {
  std::string text;
  text.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] < 0x80) {
      text.push_back(static_cast<char>(bytes[i++]));
      continue;
    }
    Sequence sequence = SequenceOf(bytes[i]);
    // Counts the bytes accepted so far, the lead included; 0 means the lead itself is invalid and
    // skips the loop.
    size_t good = sequence.length == 0 ? 0 : 1;
    while (good > 0 && good < sequence.length && i + good < bytes.size()) {
      uint8_t b = bytes[i + good];
      // The lead restricts the second byte alone; the third and fourth may be any continuation
      // byte.
      bool fits = good == 1 ? b >= sequence.low && b <= sequence.high : Continuation(b);
      if (!fits) break;
      ++good;
    }
    if (sequence.length != 0 && good == sequence.length) {
      text.append(reinterpret_cast<const char*>(bytes.data() + i), sequence.length);
      i += sequence.length;
    } else {
      text.append(kReplacement);
      // Skips just the accepted bytes, so the one that broke the sequence is read afresh. E2 82 41
      // gives one U+FFFD for the first two bytes and then the letter A. An invalid lead has good
      // at 0, and the minimum of 1 keeps the loop moving.
      i += std::max<size_t>(good, 1);
    }
  }
  return text;
}

void CheckPlainText(std::string_view plainText) {
  if (plainText.empty()) throw CipherArgumentError("plainText can not be null");
}
void CheckKeyAndIV(ByteView key, ByteView iv) {
  if (key.empty()) throw CipherArgumentError("key can not be null");
  if (iv.empty()) throw CipherArgumentError("iv can not be null");
}

}  // namespace

std::string AESEncrtyptToStr(std::string_view plainText, std::string_view keyStr, std::string_view IVStr) {
  CheckPlainText(plainText);
  if (keyStr.empty()) throw CipherArgumentError("keyStr can not be null");
  if (IVStr.empty()) throw CipherArgumentError("IVStr can not be null");
  // The two strings are read differently: the key's characters are used directly as key bytes, so
  // 32 ASCII characters make a 32-byte key, while the IV is Base64 and is decoded first.
  return EncrtyptToStr(plainText, CipherBackend::AsBytes(keyStr), CipherBackend::Base64Decode(IVStr));
}

std::string AESEncrtyptToStr(std::string_view plainText, ByteView key, ByteView iv) {
  CheckPlainText(plainText);
  CheckKeyAndIV(key, iv);
  return EncrtyptToStr(plainText, key, iv);
}

std::string EncrtyptToStr(std::string_view plainText, ByteView key, ByteView iv) {
  // Mark and text are encrypted as one message, so a text of 5 bytes goes in as 8.
  return CipherBackend::Base64Encode(
      CipherBackend::AesCbcEncrypt(kByteOrderMark, CipherBackend::AsBytes(plainText), key, iv));
}

std::string AESDecryptToStr(std::string_view cipherText, std::string_view keyStr, std::string_view IVStr) {
  // An empty cipher text raises a different error type than an empty key or IV.
  if (cipherText.empty()) throw CipherArgumentNullError("cipherText");
  if (keyStr.empty()) throw CipherArgumentError("key can not be null");
  if (IVStr.empty()) throw CipherArgumentError("iv can not be null");
  return DecryptToStr(cipherText, CipherBackend::AsBytes(keyStr), CipherBackend::Base64Decode(IVStr));
}

std::string AESDecryptToStr(std::string_view cipherText, ByteView key, ByteView iv) {
  if (cipherText.empty()) throw CipherArgumentNullError("cipherText");
  CheckKeyAndIV(key, iv);
  return DecryptToStr(cipherText, key, iv);
}

std::string DecryptToStr(std::string_view cipherText, ByteView key, ByteView iv) {
  // The explicit ByteView selects the byte overload below instead of this one. The decoded bytes
  // are a temporary that lives until the end of this statement, so the view must not be stored in
  // a variable.
  return DecryptToStr(ByteView(CipherBackend::Base64Decode(cipherText)), key, iv).ResultOfString;
}

DecryptionResultEntity DecryptToStr(ByteView cipherByte, ByteView key, ByteView iv) {
  Bytes plain = CipherBackend::AesCbcDecrypt(cipherByte, key, iv);
  ByteView text(plain);
  // One mark only: a text that itself begins with U+FEFF keeps it.
  if (text.size() >= 3 && std::equal(text.begin(), text.begin() + 3, kByteOrderMark)) text = text.subspan(3);
  DecryptionResultEntity result;
  result.ResultOfString = ReadUtf8(text);
  // False as soon as a byte was replaced or the lengths differ. A U+FFFD that was already in the
  // decrypted text compares equal and leaves it true.
  result.WasUtf8 = std::equal(text.begin(), text.end(), result.ResultOfString.begin(), result.ResultOfString.end(),
                              [](uint8_t byte, char c) { return byte == static_cast<uint8_t>(c); });
  // Holds the bytes of the repaired text without the mark, not the raw output of the decryption.
  result.ResultOfByteArray.assign(result.ResultOfString.begin(), result.ResultOfString.end());
  return result;
}

std::string DecryptDataFromNet(std::string_view inputBase64, std::string_view passphrase) {
  Bytes all = CipherBackend::Base64Decode(inputBase64);
  if (all.size() < 16)
    throw CipherError("the encrypted text is " + std::to_string(all.size()) +
                      " bytes, shorter than its marker and salt (16 bytes)");
  ByteView bytes(all);
  Bytes key, iv;
  // Bytes 0 to 7 are the marker and are skipped, 8 to 15 are the salt, and the rest is cipher
  // text: 48 decoded bytes leave 32 to decrypt. The call fills key and iv, so the input needs to
  // carry nothing but the salt.
  DeriveKeyAndIV(CipherBackend::AsBytes(passphrase), bytes.subspan(8, 8), 1, key, iv);
  return DecryptToStr(bytes.subspan(16), key, iv).ResultOfString;
}

void DeriveKeyAndIV(ByteView data, ByteView salt, int count, Bytes& key, Bytes& iv) {
  CipherBackend::DeriveAes256KeyAndIV(data, salt, count, key, iv);
}

}  // namespace AESUtils
