/*
 * Small text helpers that keep no state: trimming, percent-decoding, a UTF-8 check and quoting for
 * the log. IsCleanUtf8 walks the text by SequenceLength, while PercentDecode and Quoted work byte
 * by byte.
 */
#include "ServerText.h"

#include <cstdint>

namespace ServerText {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The length of the UTF-8 sequence starting at `at`, 0 when it is not well formed (overlong
// forms, surrogates and code points past U+10FFFF included).
size_t SequenceLength(std::string_view text, size_t at) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  uint8_t lead = byte(at);
  if (lead < 0x80) return 1;
  // Continuation bytes, and 0xc0 and 0xc1, which could only start overlong forms, get length 0.
  size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  if (length == 0 || lead > 0xf4 || at + length > text.size()) return 0;
  // Keeps the lead byte's payload bits: 5, 4 or 3 for lengths 2, 3 and 4. For E2 82 AC the code
  // grows from 0x2 to 0x82 to 0x20AC.
  uint32_t code = lead & (0x3f >> (length - 1));
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3f);
  }
  bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  bool surrogate = code >= 0xd800 && code <= 0xdfff;
  return overlong || surrogate || code > 0x10ffff ? 0 : length;
}

}  // namespace

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n";
  size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

std::optional<std::string> PercentDecode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    // Both digits must exist before either is read, so "%2" at the end fails. In "%2F", 2 * 16 +
    // 15 gives 47, a slash. A plus sign stays a plus.
    int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
    int low = high >= 0 ? HexValue(text[i + 2]) : -1;
    if (low < 0) return std::nullopt;
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

bool IsCleanUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    uint8_t c = static_cast<uint8_t>(text[i]);
    if (c < 0x20 || c == 0x7f) return false;
    size_t length = SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// `limit` counts input bytes, and an escape turns one into four characters, so the result can
// reach 4 * limit + 3. Spaces are escaped to keep log columns apart, and backslashes so that an
// escape cannot be forged.
std::string Quoted(std::string_view text, size_t limit) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string quoted;
  quoted.reserve(text.size() < limit ? text.size() : limit);
  for (size_t i = 0; i < text.size() && i < limit; ++i) {
    uint8_t c = static_cast<uint8_t>(text[i]);
    if (c > 0x20 && c < 0x7f && c != '\\' && c != '"') {
      quoted += static_cast<char>(c);
    } else {
      quoted += "\\x";
      quoted += kDigits[c >> 4];
      quoted += kDigits[c & 0x0f];
    }
  }
  if (text.size() > limit) quoted += "...";
  return quoted;
}

}  // namespace ServerText
