#include "ui/ConvertUtil.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

#include "platform/engine/Text.h"
#include "ui/StringExtension.h"

namespace ConvertUtil {
namespace {

constexpr size_t MaxSignificantDigits = 28;

// A decimal number as its digits: no leading zeros in `integer`, no trailing zeros in
// `fraction`, so both hold only what carries value.
struct DecimalText {
  bool negative = false;
  std::string integer;
  std::string fraction;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
using engine::Text::Quoted;
using engine::Text::Trim;

[[noreturn]] void ThrowFormat(std::string_view text) { throw FormatError(Quoted(text) + " is not a number"); }

size_t SignificantDigits(const DecimalText& number) {
  if (!number.integer.empty()) return number.integer.size() + number.fraction.size();
  size_t firstNonZero = number.fraction.find_first_not_of('0');
  return firstNonZero == std::string::npos ? 0 : number.fraction.size() - firstNonZero;
}

DecimalText ReadDecimal(std::string_view text) {
  std::string_view s = Trim(text);
  DecimalText number;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number.negative = s[i++] == '-';
  bool anyDigit = false;
  bool afterPoint = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (IsDigit(c)) {
      (afterPoint ? number.fraction : number.integer).push_back(c);
      anyDigit = true;
    } else if (c == '.' && !afterPoint) {
      afterPoint = true;
    } else if (c == ',' && !afterPoint && i > 0 && IsDigit(s[i - 1]) && i + 1 < s.size() && IsDigit(s[i + 1])) {
      // A group separator only ever sits between two digits of the whole part.
    } else {
      ThrowFormat(text);
    }
  }
  if (!anyDigit) ThrowFormat(text);
  number.integer.erase(0, number.integer.find_first_not_of('0'));
  number.fraction.erase(number.fraction.find_last_not_of('0') + 1);
  if (SignificantDigits(number) > MaxSignificantDigits)
    throw OverflowError(Quoted(text) + " has more than 28 significant digits");
  return number;
}

// Halfway goes to the even neighbour, judged on the decimal digits so "2.5" is an exact tie.
__int128 RoundToWhole(const DecimalText& number) {
  __int128 magnitude = 0;
  for (char c : number.integer) magnitude = magnitude * 10 + (c - '0');  // < 10^28: no overflow
  if (!number.fraction.empty()) {
    char first = number.fraction.front();
    bool exactHalf = first == '5' && number.fraction.size() == 1;
    if (first > '5' || (first == '5' && !exactHalf) || (exactHalf && magnitude % 2 != 0)) ++magnitude;
  }
  return number.negative ? -magnitude : magnitude;
}

template <class Int>
Int ToWhole(std::string_view text, const char* typeName) {
  __int128 value = RoundToWhole(ReadDecimal(text));
  if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
    throw OverflowError(Quoted(text) + " is outside the range of a " + typeName);
  return static_cast<Int>(value);
}

}  // namespace

int64_t Str2Long(std::optional<std::string_view> str) {
  if (StringExtension::IsNullOrEmpty(str)) return 0;
  return ToWhole<int64_t>(*str, "64-bit integer");
}

int32_t Str2Int(std::optional<std::string_view> str) {
  if (!str) return 0;
  return ToWhole<int32_t>(*str, "32-bit integer");
}

double Str2Double(std::optional<std::string_view> str) {
  if (!str) return 0;
  DecimalText number = ReadDecimal(*str);
  // Rebuilt without sign "+" and separators, which from_chars does not take; the library then
  // rounds the decimal correctly to the nearest double.
  std::string plain = number.negative ? "-" : "";
  plain += number.integer.empty() ? "0" : number.integer;
  if (!number.fraction.empty()) plain += "." + number.fraction;
  double value = 0;
  auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != plain.data() + plain.size()) ThrowFormat(*str);
  return value;
}

float Str2Float(std::optional<std::string_view> str) { return static_cast<float>(Str2Double(str)); }

}  // namespace ConvertUtil
