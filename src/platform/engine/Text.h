// Text: the small text helpers every layer needs (trimming, blank tests, quoting for messages).
// The set of blank characters is an argument: most readers take C's blanks, while a protocol
// may allow fewer on purpose (HTTP: space and tab around a header's value). Views returned
// point into the text given; ASCII only, whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace engine::Text {

// What isspace() takes in the "C" locale: space, tab, line feed, vertical tab, form feed, return.
inline constexpr std::string_view kBlanks = " \t\n\v\f\r";
// Space and tab only: the optional whitespace of HTTP and of the game's own tables.
inline constexpr std::string_view kSpaceAndTab = " \t";

bool IsSpace(char c, std::string_view blanks = kBlanks);

// The text without blanks at its start, at its end, or at both.
std::string_view TrimStart(std::string_view text, std::string_view blanks = kBlanks);
std::string_view TrimEnd(std::string_view text, std::string_view blanks = kBlanks);
std::string_view Trim(std::string_view text, std::string_view blanks = kBlanks);
// Trim as a string of its own, for a caller that keeps the result.
std::string Trimmed(std::string_view text, std::string_view blanks = kBlanks);

// "text" in double quotes, for messages that name what they could not read.
std::string Quoted(std::string_view text);

}  // namespace engine::Text
