// Big numbers: the in-place arithmetic, the normal forms, the display text with unit suffixes
// from the shipped unit table, and the table of powers of 0.001.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "core/BigNumber.h"
#include "core/BigNumberManager.h"
#include "support/BigAmounts.h"
#include "support/GameFixture.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

// The operands as written, not normalised: the normal form is what these tests check.
using testsupport::RawBig;

// Bit for bit, so a table entry that is one ulp off (or -0 for 0) shows.
bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// The mantissa may differ by a few ulps, but the units must match exactly: 0.5 with 1 unit does
// not match 500 with 0 units. An infinite mantissa matches itself.
MATCHER_P2(IsBig, number, units, testing::PrintToString(RawBig(number, units))) {
  return testing::Value(arg.number, testing::DoubleEq(number)) && arg.units == units;
}

// Restores Max_UNITS_D_VALUE, which lives for the process like the game's static.
class MaxUnitsDValue {
 public:
  // The old limit is saved in the initialiser list, before the body overwrites it; the destructor
  // then restores it even when an ASSERT leaves the test early.
  explicit MaxUnitsDValue(int value) : saved_(BigNumber::Max_UNITS_D_VALUE) { BigNumber::Max_UNITS_D_VALUE = value; }
  ~MaxUnitsDValue() { BigNumber::Max_UNITS_D_VALUE = saved_; }

 private:
  int saved_;
};

// Each division by 1000 adds one unit, so 1e6 passes through 1000 and ends as 1 with 2 units.
// -5000 is already below 1000 and is left alone.
TEST(BigNumberTest, SetNumberBalancesUpwardButTheCopyKeepsTheFormItGets) {
  struct Case {
    double num;
    int32_t unit;
    double number;
    int32_t units;
  } cases[] = {
      // Balancing only ever goes up: 0.5 with 3 units stays as it is.
      {1500, 0, 1.5, 1}, {999, 0, 999, 0}, {0.5, 0, 0.5, 0},     {1e6, 0, 1, 2},
      {2500, 3, 2.5, 4}, {0.5, 3, 0.5, 3}, {-5000, 0, -5000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.num);
    BigNumber big;
    EXPECT_THAT(big.SetNumber(c.num, c.unit), IsBig(c.number, c.units));
    // The overload without a unit must act like unit 0, so only those rows can be checked against
    // it.
    if (c.unit == 0) {
      EXPECT_THAT(BigNumber().SetNumber(c.num), IsBig(c.number, c.units));
    }
  }
  BigNumber copy;
  EXPECT_THAT(copy.SetNumber(RawBig(1500, 0)), IsBig(1500, 0));
}

// The result takes the larger units count. For 5 with 1 unit plus 1 with 3 units the difference is
// 2, so 5 shrinks to 0.000005 and the sum is 1.000005 with 3 units, in either order. The sum is
// then balanced: 999 + 1 gives 1 with 1 unit.
TEST(BigNumberTest, AddScalesTheTermWithFewerUnitsByAPowerOfAThousandth) {
  struct Case {
    BigNumber a, b;
    double number;
    int32_t units;
  } cases[] = {
      {RawBig(999, 0), RawBig(1, 0), 1, 1},
      {RawBig(1, 3), RawBig(5, 1), 1 + 5 * std::pow(0.001, 2), 3},
      {RawBig(5, 1), RawBig(1, 3), 1 + 5 * std::pow(0.001, 2), 3},
      {RawBig(500, 1), RawBig(500, 1), 1, 2},
      // Far enough apart, the power is 0 and the smaller term vanishes.
      {RawBig(1, 120), RawBig(999, 0), 1, 120},
      {RawBig(999, 0), RawBig(1, 120), 1, 120},
      // Divide leaves negative units; addition works the same there.
      {RawBig(250, -1), RawBig(1, 0), 1.25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.number << "#" << c.a.units << " + " << c.b.number << "#" << c.b.units);
    BigNumber sum = c.a;
    BigNumber& result = sum.Add(c.b);
    EXPECT_EQ(&result, &sum) << "Add returns the number it changed";
    EXPECT_THAT(sum, IsBig(c.number, c.units));
  }
}

// At 1 unit, 500 counts as 0.5. At -1 units, 1.0 counts as 1000, so the sum is 1000.25, which
// balances up to 1.00025 with 0 units.
TEST(BigNumberTest, AddOfADoubleIsScaledToTheUnitsFirst) {
  EXPECT_THAT(RawBig(1, 1).Add(500.0), IsBig(1.5, 1));
  EXPECT_THAT(RawBig(0, 0).Add(1500.0), IsBig(1.5, 1));
  EXPECT_THAT(RawBig(0.25, -1).Add(1.0), IsBig(1.00025, 0));
}

TEST(BigNumberTest, MinusTakesEffectOnlyWithinTheUnitsDifferenceAndNeverGoesBelowZero) {
  // A fixed limit keeps the rows independent of the unit table and of whatever an earlier test
  // left in the static. With 2, taking 999 with 3 units from 1 with 5 units still counts: 1 -
  // 0.000999 = 0.999001, or 999.001 with 4 units.
  MaxUnitsDValue limit(2);
  struct Case {
    BigNumber a, b;
    double number;
    int32_t units;
  } cases[] = {
      {RawBig(1, 0), RawBig(2, 0), 0, 0},
      {RawBig(5, 3), RawBig(6, 3), 0, 0},
      {RawBig(500, 0), RawBig(1, 1), 500, 0},  // more units than this number: nothing
      {RawBig(1, 1), RawBig(0.5, 1), 500, 0},  // below 1: normalised down
      {RawBig(3, 2), RawBig(1, 2), 2, 2},
      // At the limit it subtracts (and 0.999001 normalises down); one unit beyond, nothing.
      {RawBig(1, 5), RawBig(999, 3), (1 - 999 * std::pow(0.001, 2)) * 1000, 4},
      {RawBig(1, 5), RawBig(999, 2), 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.number << "#" << c.a.units << " - " << c.b.number << "#" << c.b.units);
    BigNumber rest = c.a;
    EXPECT_EQ(&rest.Minus(c.b), &rest);
    EXPECT_THAT(rest, IsBig(c.number, c.units));
  }
}

// Multiply leaves a positive result below 1 as it is, while Times brings it down to a mantissa of
// at least 1. Both balance upward. Two big numbers multiply their mantissas and add their units:
// 600 * 2 with 1 + 1 units is 1200 with 2, hence 1.2 with 3.
TEST(BigNumberTest, TimesAndMultiplyNormaliseDifferentlyForSmallFactors) {
  struct Case {
    const char* name;
    // Held by value, so the result outlives the temporary operand it was computed on.
    BigNumber result;
    double number;
    int32_t units;
  } cases[] = {
      {"Multiply(0.5) keeps the units", RawBig(1, 1).Multiply(0.5), 0.5, 1},
      {"Times(0.5) normalises down", RawBig(1, 1).Times(0.5), 500, 0},
      {"Multiply(2000) balances up", RawBig(1, 0).Multiply(2000), 2, 1},
      {"Times(2000) balances up", RawBig(1, 0).Times(2000.0), 2, 1},
      {"Multiply(-1) normalises down", RawBig(1, 1).Multiply(-1), -1000, 0},
      {"Multiply(0) ends at 0 units", RawBig(7, 4).Multiply(0), 0, 0},
      {"Times(BigNumber) adds the units", RawBig(600, 1).Times(RawBig(2, 1)), 1.2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(c.result, IsBig(c.number, c.units));
  }
}

// Mantissas are divided and units subtracted, so 250 over 1 with 1 unit leaves 250 with -1 units.
// The returned double is the plain ratio, here 0.25, whatever units the quotient keeps.
TEST(BigNumberTest, DivideReturnsTheRatioAndLeavesTheQuotientInThisNumber) {
  BigNumber strength = RawBig(250, 0);
  EXPECT_DOUBLE_EQ(strength.Divide(RawBig(1, 1)), 0.25);
  EXPECT_THAT(strength, IsBig(250, -1));

  BigNumber full = RawBig(3, 2);
  EXPECT_DOUBLE_EQ(full.Divide(RawBig(1.5, 2)), 2);
  BigNumber larger = RawBig(1, 3);
  EXPECT_DOUBLE_EQ(larger.Divide(RawBig(500, 1)), 2000);
  EXPECT_THAT(larger, IsBig(2, 1));  // 0.002 with 2 units, normalised down
}

// IsBiggerThan is also true for equal amounts; IsBiggerAndNotEquals is the strict one. 0.5 with 1
// unit becomes 500 and beats 400, while 1 with 2 units beats 999 with 1 on units alone. A NaN on
// either side makes both false.
TEST(BigNumberTest, ComparisonsNormaliseBothSidesAndLookAtUnitsFirst) {
  struct Case {
    BigNumber a, b;
    bool biggerOrEqual, bigger;
  } cases[] = {
      {RawBig(5, 1), RawBig(5, 1), true, false},      {RawBig(0.5, 1), RawBig(400, 0), true, true},
      {RawBig(400, 0), RawBig(0.5, 1), false, false}, {RawBig(1, 2), RawBig(999, 1), true, true},
      {RawBig(999, 1), RawBig(1, 2), false, false},   {RawBig(kNaN, 0), RawBig(1, 0), false, false},
      {RawBig(1, 0), RawBig(kNaN, 0), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.number << "#" << c.a.units << " vs " << c.b.number << "#" << c.b.units);
    BigNumber a = c.a, b = c.b;
    EXPECT_EQ(a.IsBiggerThan(b), c.biggerOrEqual);
    // Fresh copies, since the first comparison may have normalised the operands and the second
    // must meet the raw forms too.
    a = c.a, b = c.b;
    EXPECT_EQ(a.IsBiggerAndNotEquals(b), c.bigger);
  }
  BigNumber half = RawBig(0.5, 1), other = RawBig(1, 0);
  half.IsBiggerThan(other);
  EXPECT_THAT(half, IsBig(500, 0));  // the representation changed, the value did not
}

// FixNumber returns the normalised mantissa, so 0.002 with 2 units gives 2. FixRealNumber instead
// folds the units into the mantissa and leaves 0 units.
TEST(BigNumberTest, NormalFormsAndThePlainDouble) {
  EXPECT_DOUBLE_EQ(RawBig(0.002, 2).FixNumber(), 2);
  // Zero, and anything negative, end at units 0 without stepping through every unit.
  BigNumber zero = RawBig(0, 2'000'000'000);
  EXPECT_EQ(zero.FixNumber(), 0);
  EXPECT_EQ(zero.units, 0);
  BigNumber negative = RawBig(-1, 2'000'000'000);
  EXPECT_EQ(negative.FixNumber(), -kInfinity);
  EXPECT_EQ(negative.units, 0);

  BigNumber real = RawBig(1.5, 2);
  EXPECT_DOUBLE_EQ(real.FixRealNumber(), 1.5e6);
  EXPECT_EQ(real.units, 0);
  BigNumber huge = RawBig(1, 2'000'000'000);
  EXPECT_EQ(huge.FixRealNumber(), kInfinity);

  // 200 units overflow to infinity, yet 308 units give the largest finite double, so callers can't
  // take infinity as the only sign of a huge amount.
  struct Case {
    BigNumber big;
    double plain;
  } cases[] = {
      {RawBig(1.5, 2), 1.5e6},
      {RawBig(1, -2), 1e-6},
      {RawBig(1, 102), 1e306},
      {RawBig(1, 200), kInfinity},
      {RawBig(5, 308), std::numeric_limits<double>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.big.units);
    EXPECT_DOUBLE_EQ(c.big.CurrentDoubleNumber(), c.plain);
  }
}

// Infinity divided by 1000 is still infinity, so balancing that waited for a mantissa below 1000
// would never end. The units stay as they were.
TEST(BigNumberTest, InfiniteMantissasAndWrappingUnitsDoNotHang) {
  EXPECT_THAT(BigNumber().SetNumber(kInfinity), IsBig(kInfinity, 0));
  EXPECT_THAT(RawBig(kInfinity, 3).Multiply(2), IsBig(kInfinity, 3));
  // The units count is 32 bits; past its end it wraps like the game's counter.
  EXPECT_THAT(BigNumber().SetNumber(1500, kInt32Max), IsBig(1.5, std::numeric_limits<int32_t>::min()));
}

TEST(BigNumberTest, ThePowerTableIsBitIdenticalToStdPow) {
  // The range runs past both ends of a double: the power is infinite by d = -103 and 0 by d = 108,
  // with subnormal values just before that.
  for (int64_t d = -400; d <= 400; ++d) {
    ASSERT_TRUE(SameBits(BigNumber::ThousandthPower(d), std::pow(0.001, static_cast<double>(d)))) << "d = " << d;
  }
  // The difference of two 32-bit units counts can need more than 32 bits, hence the 64-bit
  // argument. The smallest int64_t has no positive counterpart, so negating it to find a table
  // index would overflow.
  for (int64_t d : {int64_t{std::numeric_limits<int32_t>::min()}, int64_t{kInt32Max}, int64_t{1} << 40,
                    -(int64_t{1} << 40), std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
    EXPECT_TRUE(SameBits(BigNumber::ThousandthPower(d), std::pow(0.001, static_cast<double>(d)))) << "d = " << d;
  }
}

class BigNumberTextTest : public testsupport::GameTest {};

// Amounts with 0 units are never shortened: 1234567 stays whole and gets commas. Counts past the
// end of the table, such as 681, fall back to "gg".
TEST_F(BigNumberTextTest, ToStringShowsTwoDecimalsAndTheSuffixOrAWholeNumberWithGroups) {
  struct Case {
    BigNumber big;
    const char* text;
  } cases[] = {
      {RawBig(1.5, 1), "1.50K"},
      {RawBig(12.346, 2), "12.35M"},
      {RawBig(999.996, 2), "1000.00M"},  // no carry into the next unit
      {RawBig(1, 4), "1.00T"},
      {RawBig(1, 5), "1.00aa"},
      {RawBig(1, 680), "1.00zz"},
      {RawBig(1, 681), "1.00gg"},
      {RawBig(7, 0), "7"},
      {RawBig(7.5, 0), "7.50"},
      {RawBig(0.25, 0), "0.25"},
      {RawBig(0, 0), "0"},
      {RawBig(1234567, 0), "1,234,567"},
      {RawBig(-1234, 0), "-1,234"},
      {RawBig(0.5, 1), "500"},                     // normalised down first
      {RawBig(0.9999999999999999, 0), "1"},        // whole at 15 significant digits
      {RawBig(2147483648.0, 0), "2147483648.00"},  // not a 32-bit integer
      {RawBig(kInfinity, 1), "InfinityK"},
      {RawBig(kNaN, 0), "NaN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    BigNumber big = c.big;
    EXPECT_EQ(big.ToString(), c.text);
  }
  // Multiply leaves 0.5 with 1 unit; the text still reads 500 and not 0.50K.
  EXPECT_EQ(RawBig(1, 1).Multiply(0.5).ToString(), "500");
}

TEST_F(BigNumberTextTest, TheUnitTableGivesTheSuffixesAndTheSubtractionLimit) {
  BigNumberManager& units = BigNumberManager::Instance();
  EXPECT_EQ(units.GetUnitsMean(0), "");
  EXPECT_EQ(units.GetUnitsMean(2), "M");
  EXPECT_EQ(units.GetUnitsMean(-1), "gg");
  EXPECT_EQ(units.GetUnitsMean(100000), "gg");
  EXPECT_EQ(RawBig(3, 3).GetUnits(), "B");
  EXPECT_EQ(units.GetMaxUnits(), 679);  // the row keyed (row count - 1)

  // The marker makes the next Minus fetch the limit again, even if an earlier test has already
  // filled it.
  MaxUnitsDValue unread(BigNumber::kMaxUnitsDValueUnread);
  BigNumber rest = RawBig(5, 679);
  rest.Minus(RawBig(1, 0));
  EXPECT_EQ(BigNumber::Max_UNITS_D_VALUE, 679) << "read from the unit table on the first subtraction";
}

}  // namespace
