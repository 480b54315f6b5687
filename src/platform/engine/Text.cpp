/*
 * Trims by narrowing views over the caller's characters, with no copying; Trimmed and Quoted build
 * strings of their own.
 */
#include "platform/engine/Text.h"

namespace engine::Text {

bool IsSpace(char c, std::string_view blanks) { return blanks.find(c) != std::string_view::npos; }

std::string_view TrimStart(std::string_view text, std::string_view blanks) {
  size_t first = text.find_first_not_of(blanks);
  // Text made up of blanks alone has no first character to keep, and substr(npos) would throw.
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view TrimEnd(std::string_view text, std::string_view blanks) {
  size_t last = text.find_last_not_of(blanks);
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view Trim(std::string_view text, std::string_view blanks) {
  return TrimEnd(TrimStart(text, blanks), blanks);
}

std::string Trimmed(std::string_view text, std::string_view blanks) { return std::string(Trim(text, blanks)); }

std::string Quoted(std::string_view text) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "\"" + s + "\"".
  std::string quoted(1, '"');
  // Quotes inside the text are not escaped, so the result is for reading, not for parsing back.
  quoted.append(text).push_back('"');
  return quoted;
}

}  // namespace engine::Text
