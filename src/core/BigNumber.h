// BigNumber: every amount of the economy (coins, strength, speeds, prices, rewards) as a double
// mantissa `number` and a count of thousands `units`: the value is number × 1000^units.
// Mutable on purpose: arithmetic changes the number it is called on and returns it, so code that
// must keep a stored amount computes on a copy (`BigNumber price = cost; price.Multiply(f);`).
// Comparisons and ToString normalise their operands in place; that changes the representation
// only. No overflow checks: an infinite mantissa stays infinite. Main thread only.
#pragma once

#include <cstdint>
#include <string>

class BigNumber {
 public:
  // Value of Max_UNITS_D_VALUE until the unit table has been read.
  static constexpr int kMaxUnitsDValueUnread = -1;

  double number = 0;
  int32_t units = 0;

  // The largest units difference at which Minus still takes effect. Read from the unit table
  // (BigNumberManager::GetMaxUnits) the first time Minus needs it; tests may set it instead.
  static inline int Max_UNITS_D_VALUE = kMaxUnitsDValueUnread;

  BigNumber() = default;

  // --- setting
  // units 0, then balanced upward.
  BigNumber& SetNumber(double num);
  // Balanced upward.
  BigNumber& SetNumber(double num, int32_t unit);
  // The copy: number and units as they are, not balanced.
  BigNumber& SetNumber(const BigNumber& num);

  // --- forms
  // Upward: while number ≥ 1000, divide by 1000 and add a unit.
  void BalanceUnits();
  // Downward to the normal form: while number < 1 and units ≥ 1, multiply by 1000 and drop a
  // unit. Returns the resulting number.
  double FixNumber();
  // All units folded into the mantissa (units 0); returns it.
  double FixRealNumber();
  // number × 1000^units as a plain double (infinite once the power overflows); the largest
  // finite double from 308 units on. Leaves the number as it is.
  double CurrentDoubleNumber() const;

  // --- comparing (both operands are normalised in place first; correct for normal numbers)
  // Greater than or equal.
  bool IsBiggerThan(BigNumber& other);
  // Strictly greater.
  bool IsBiggerAndNotEquals(BigNumber& other);

  // --- arithmetic (each returns this number)
  BigNumber& Add(const BigNumber& addNumber);
  BigNumber& Add(double num);
  // A subtrahend with more units, or more than Max_UNITS_D_VALUE units fewer, subtracts
  // nothing; a result below zero becomes 0.
  BigNumber& Minus(const BigNumber& minusNumber);
  // Balanced upward for a factor ≥ 1, normalised down otherwise.
  BigNumber& Times(double timesNum);
  // Balanced upward for a factor > 0, normalised down otherwise: a factor between 0 and 1 may
  // leave the mantissa below 1 with the units kept.
  BigNumber& Multiply(double timesNum);
  BigNumber& Times(const BigNumber& timesNum);
  // Divides this number (in place, then normalised down) and returns the quotient as a double:
  // the fill ratio of a bar when this is the smaller amount.
  double Divide(const BigNumber& divideNum);

  // --- display
  // "1.50K" for units ≥ 1 (two decimals and the unit's suffix, no carry: 999.996 shows as
  // 1000.00); "7", "1,234" or "7.50" for units 0. Normalises this number first.
  std::string ToString();
  // The suffix for this number's units: "" for 0, "gg" for a count the unit table lacks.
  const std::string& GetUnits() const;

  // 0.001^exponent exactly as std::pow(0.001, exponent) gives it, from a table taken once.
  static double ThousandthPower(int64_t exponent);

 private:
  // The loops of the two forms, for the rare numbers that need a step.
  void BalanceUnitsSteps();
  void FixNumberSteps();
};

// Inline: the forms and the operations that the economy runs on every tick and every label
// refresh; normal numbers pass them without a loop.

inline void BigNumber::BalanceUnits() {
  if (number >= 1000) BalanceUnitsSteps();
}

inline double BigNumber::FixNumber() {
  if (number < 1 && units >= 1) FixNumberSteps();
  return number;
}

inline bool BigNumber::IsBiggerThan(BigNumber& other) {
  FixNumber();
  other.FixNumber();
  if (units != other.units) return units > other.units;
  return number >= other.number;
}

inline bool BigNumber::IsBiggerAndNotEquals(BigNumber& other) {
  FixNumber();
  other.FixNumber();
  if (units != other.units) return units > other.units;
  return number > other.number;
}

inline BigNumber& BigNumber::Multiply(double timesNum) {
  number *= timesNum;
  if (timesNum <= 0) {
    FixNumber();
  } else {
    BalanceUnits();
  }
  return *this;
}
