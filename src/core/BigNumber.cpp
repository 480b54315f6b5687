#include "core/BigNumber.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <system_error>

#include "core/BigNumberManager.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Outside this range std::pow(0.001, d) is exactly 0 (d > kLastPower) or infinity
// (d < kFirstPower); the table test checks both edges against the library.
constexpr int kFirstPower = -102;
constexpr int kLastPower = 107;

using PowerTable = std::array<double, kLastPower - kFirstPower + 1>;

const PowerTable& ThousandthPowers() {
  static const PowerTable table = [] {
    PowerTable powers{};
    for (int d = kFirstPower; d <= kLastPower; ++d) powers[d - kFirstPower] = std::pow(0.001, d);
    return powers;
  }();
  return table;
}

// The units count wraps around like the game's 32-bit counter instead of overflowing.
int32_t WrappedSum(int32_t a, int64_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Invariant-culture names of the values that have no digits.
std::string_view NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

// "F2": two decimals, "." as the point. An exact binary tie rounds to even (to_chars' rule).
std::string FixedTwo(double value, const std::string& suffix) {
  if (!std::isfinite(value)) return std::string(NonFiniteText(value)) + suffix;
  // The longest is a 309-digit whole part, a sign, the point and two decimals.
  char text[320];
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  (void)error;  // the buffer holds every double
  std::string out;
  out.reserve(static_cast<size_t>(end - text) + suffix.size());
  out.append(text, end).append(suffix);
  return out;
}

// "#,0" of a whole number: "," between groups of three digits.
std::string Grouped(int32_t whole) {
  char digits[16];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, whole);
  (void)error;
  std::string_view text(digits, static_cast<size_t>(end - digits));
  std::string out;
  if (text.front() == '-') {
    out.push_back('-');
    text.remove_prefix(1);
  }
  for (size_t i = 0; i < text.size(); ++i) {
    if (i > 0 && (text.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(text[i]);
  }
  return out;
}

// A mantissa counts as whole when its 15-significant-digit general text reads as a 32-bit
// integer, so 6.9999999999999996 is the whole 7 and 2^31 is not whole.
bool ReadsAsWhole(double value, int32_t& whole) {
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
  auto [end, error] = std::from_chars(text, written.ptr, whole);
  return error == std::errc() && end == written.ptr;
}

}  // namespace

double BigNumber::ThousandthPower(int64_t exponent) {
  if (exponent > kLastPower) return 0;
  if (exponent < kFirstPower) return kInfinity;
  return ThousandthPowers()[static_cast<size_t>(exponent - kFirstPower)];
}

BigNumber& BigNumber::SetNumber(double num) { return SetNumber(num, 0); }

BigNumber& BigNumber::SetNumber(double num, int32_t unit) {
  units = unit;
  number = num;
  BalanceUnits();
  return *this;
}

BigNumber& BigNumber::SetNumber(const BigNumber& num) {
  number = num.number;
  units = num.units;
  return *this;
}

void BigNumber::BalanceUnitsSteps() {
  // Dividing infinity never brings it below 1000: it keeps its units instead.
  while (number >= 1000 && number != kInfinity) {
    number /= 1000;
    units = WrappedSum(units, 1);
  }
}

void BigNumber::FixNumberSteps() {
  while (number < 1 && units >= 1) {
    number *= 1000;
    units = WrappedSum(units, -1);
    // Zero and minus infinity stay as they are however often they are multiplied, so the
    // remaining steps would only count the units down.
    if (number == 0 || number == -kInfinity) units = 0;
  }
}

double BigNumber::FixRealNumber() {
  if (units > 0) {
    // Once the mantissa is 0, infinite or not a number, further steps cannot change it.
    for (int32_t left = units; left > 0 && std::isfinite(number) && number != 0; --left) number *= 1000;
    units = 0;
  }
  return number;
}

double BigNumber::CurrentDoubleNumber() const {
  if (units < 308) return number * std::pow(1000.0, units);
  return std::numeric_limits<double>::max();
}

BigNumber& BigNumber::Add(const BigNumber& addNumber) {
  const int64_t d = std::llabs(int64_t{units} - addNumber.units);
  if (addNumber.units < units) {
    number = number + addNumber.number * ThousandthPower(d);
  } else {
    number = addNumber.number + number * ThousandthPower(d);
    units = addNumber.units;
  }
  BalanceUnits();
  return *this;
}

BigNumber& BigNumber::Add(double num) {
  if (units != 0) num *= ThousandthPower(units);
  number += num;
  BalanceUnits();
  return *this;
}

BigNumber& BigNumber::Minus(const BigNumber& minusNumber) {
  if (minusNumber.units <= units) {
    const int64_t d = int64_t{units} - minusNumber.units;
    if (Max_UNITS_D_VALUE == kMaxUnitsDValueUnread) Max_UNITS_D_VALUE = BigNumberManager::Instance().GetMaxUnits();
    if (d <= Max_UNITS_D_VALUE) number = number - minusNumber.number * ThousandthPower(d);
  }
  if (number < 0) {
    number = 0;
    units = 0;
  } else if (number < 1) {
    FixNumber();
  }
  return *this;
}

BigNumber& BigNumber::Times(double timesNum) {
  number *= timesNum;
  if (timesNum >= 1) {
    BalanceUnits();
  } else {
    FixNumber();
  }
  return *this;
}

BigNumber& BigNumber::Times(const BigNumber& timesNum) {
  number *= timesNum.number;
  units = WrappedSum(units, timesNum.units);
  BalanceUnits();
  return *this;
}

double BigNumber::Divide(const BigNumber& divideNum) {
  number /= divideNum.number;
  units = WrappedSum(units, -int64_t{divideNum.units});
  FixNumber();
  return number * std::pow(1000.0, units);
}

std::string BigNumber::ToString() {
  FixNumber();
  if (units >= 1) return FixedTwo(number, GetUnits());
  int32_t whole = 0;
  if (ReadsAsWhole(number, whole)) return Grouped(whole);
  static const std::string kNoSuffix;
  return FixedTwo(number, kNoSuffix);
}

const std::string& BigNumber::GetUnits() const { return BigNumberManager::Instance().GetUnitsMean(units); }
