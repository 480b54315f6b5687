// ConvertUtil: the text-to-number readings used by the CSV tables and the preference store.
//
// Every reading accepts plain decimal notation only: optional surrounding whitespace, an optional
// sign, digits with "," group separators between them, and at most one decimal point; no
// exponent. At most 28 significant digits are held (leading zeros and trailing fraction zeros do
// not count); a longer number is an OverflowError. Whole-number results round to the nearest
// integer, a value exactly halfway going to the even neighbour ("2.5" -> 2, "3.5" -> 4), from
// the decimal digits themselves. A missing text (std::nullopt) reads as 0 everywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace ConvertUtil {

// The text is not a number in the notation above.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text is a number, but the target type (or the 28 digits) cannot hold it.
class OverflowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An empty text gives 0.
int64_t Str2Long(std::optional<std::string_view> str);
// An empty text is a FormatError.
int32_t Str2Int(std::optional<std::string_view> str);
// The nearest double to the decimal value; an empty text is a FormatError.
double Str2Double(std::optional<std::string_view> str);
// Str2Double narrowed to float.
float Str2Float(std::optional<std::string_view> str);

}  // namespace ConvertUtil
