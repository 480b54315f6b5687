// ServerText: trainer-server's small text helpers, kept in one place (the server shares no code
// with the game): trimming, percent-decoding of request targets, UTF-8 checks, and the escaped
// form in which a log line quotes what a client sent. Pure functions, thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ServerText {

// Without leading and trailing blanks (space, tab, CR, LF).
std::string_view Trim(std::string_view text);

// The text with every %XX replaced by its byte; nothing when an escape is broken ("%4", "%zz").
std::optional<std::string> PercentDecode(std::string_view text);

// Well-formed UTF-8 with no control character (below 0x20, or 0x7f).
bool IsCleanUtf8(std::string_view text);

// The text as a log line may quote it: printable ASCII kept, a backslash, a double quote and
// every other byte as \xNN; at most `limit` bytes of the input, then "...".
std::string Quoted(std::string_view text, size_t limit = 256);

}  // namespace ServerText
