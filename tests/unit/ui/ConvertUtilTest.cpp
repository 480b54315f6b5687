/*
 * Pins down how text becomes a number: a missing text reads as zero, anything else must be plain
 * decimal notation, and the whole-number readings round the decimal value before testing it
 * against their range. Bad notation raises FormatError, while too many digits or a value out of
 * range raises OverflowError, so the tests name the error they expect. The readings differ on the
 * empty text, which only Str2Long takes as zero. The last test covers the matching null-or-empty
 * check on text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "ui/ConvertUtil.h"
#include "ui/StringExtension.h"

namespace {

using ConvertUtil::FormatError;
using ConvertUtil::OverflowError;
using ConvertUtil::Str2Double;
using ConvertUtil::Str2Float;
using ConvertUtil::Str2Int;
using ConvertUtil::Str2Long;

constexpr int64_t Int64Max = std::numeric_limits<int64_t>::max();
// Taken from numeric_limits because the minimum has no plain literal: 9223372036854775808 is read
// before its minus sign and does not fit int64_t.
constexpr int64_t Int64Min = std::numeric_limits<int64_t>::min();
constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min();

TEST(ConvertUtilTest, WholeNumbersRoundHalfToEvenFromTheDecimalDigits) {
  struct Case {
    const char* text;
    int64_t expected;
  };
  // A fraction of exactly one half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, but
  // 2.50001 is past the half and gives 3.
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"-42", -42},
      {"+42", 42},
      {"007", 7},
      {" \t7\r\n", 7},
      {"1,234,567", 1234567},
      {"-1,000.4", -1000},
      {"2.5", 2},
      {"3.5", 4},
      {"-2.5", -2},
      {"-3.5", -4},
      {"0.5", 0},
      {"1.5", 2},
      {"-0.5", 0},
      {"2.5000", 2},
      {"2.50001", 3},
      {"2.49999", 2},
      {".5", 0},
      {".51", 1},
      {"5.", 5},
      {"0.000000000000000000000000000000000001", 0},
      // Trailing zeros of the fraction carry no value, so they do not count as digits.
      {"1.00000000000000000000000000000000000000", 1},
      {"9223372036854775807", Int64Max},
      {"9223372036854775807.4", Int64Max},
      {"-9223372036854775808", Int64Min},
      {"-9223372036854775808.5", Int64Min},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Str2Long(c.text), c.expected) << c.text;
    // Str2Int shares the table, but the int64 limits would make it throw, so it is asked only
    // where the expected value fits 32 bits.
    if (c.expected >= Int32Min && c.expected <= Int32Max) {
      EXPECT_EQ(Str2Int(c.text), c.expected) << c.text;
    }
  }
}

TEST(ConvertUtilTest, MissingTextIsZeroButOnlyTheLongReadingTakesAnEmptyText) {
  EXPECT_EQ(Str2Long(std::nullopt), 0);
  EXPECT_EQ(Str2Int(std::nullopt), 0);
  EXPECT_EQ(Str2Double(std::nullopt), 0.0);
  EXPECT_EQ(Str2Float(std::nullopt), 0.0f);

  EXPECT_EQ(Str2Long(""), 0);
  EXPECT_THROW(Str2Int(""), FormatError);
  EXPECT_THROW(Str2Double(""), FormatError);
  EXPECT_THROW(Str2Float(""), FormatError);
  // Only a text of length 0 is "empty"; blanks are simply not a number.
  EXPECT_THROW(Str2Long("   "), FormatError);
}

TEST(ConvertUtilTest, AnythingButPlainDecimalNotationIsAFormatError) {
  // A comma needs a digit on both sides and must come before the decimal point, so 1,,2 and 1.5,0
  // both fail.
  const char* const texts[] = {
      "abc", "1e5", "1E5", "0x10", "1.2.3", "--1",   "+-1", "- 1", "+",     "-", ".",
      "1 2", ",1",  "1,",  "1,,2", "1,.5",  "1.5,0", "12a", "a12", "1_000", "∞", "NaN",
  };
  for (const char* text : texts) {
    EXPECT_THROW(Str2Long(text), FormatError) << text;
    EXPECT_THROW(Str2Int(text), FormatError) << text;
    EXPECT_THROW(Str2Double(text), FormatError) << text;
  }
}

// EXPECT_THROW checks only the type, so the errors are caught by hand to read their text. FAIL()
// leaves the test at once if a call returns normally.
TEST(ConvertUtilTest, ErrorMessagesQuoteTheText) {
  try {
    Str2Int("12a");
    FAIL() << "no error";
  } catch (const FormatError& error) {
    EXPECT_NE(std::string(error.what()).find("\"12a\""), std::string::npos) << error.what();
  }
  try {
    Str2Int("2147483648");
    FAIL() << "no error";
  } catch (const OverflowError& error) {
    EXPECT_NE(std::string(error.what()).find("\"2147483648\""), std::string::npos) << error.what();
  }
}

// The same half acts differently at the two ends: the maximum is odd, so a half above it rounds up
// and out of range, while the minimum is even, so a half below it rounds back in.
TEST(ConvertUtilTest, ValuesOutsideTheTargetAreOverflowsJudgedAfterRounding) {
  EXPECT_THROW(Str2Int("2147483648"), OverflowError);
  EXPECT_THROW(Str2Int("-2147483649"), OverflowError);
  EXPECT_THROW(Str2Int("2147483647.5"), OverflowError);  // rounds up to the even 2147483648
  EXPECT_EQ(Str2Int("2147483646.5"), 2147483646);
  EXPECT_EQ(Str2Int("-2147483648.5"), Int32Min);
  EXPECT_EQ(Str2Int("2,147,483,647"), Int32Max);
  EXPECT_EQ(Str2Long("2147483648"), 2147483648);

  EXPECT_THROW(Str2Long("9223372036854775808"), OverflowError);
  EXPECT_THROW(Str2Long("9223372036854775807.5"), OverflowError);
  EXPECT_THROW(Str2Long("-9223372036854775809"), OverflowError);
  EXPECT_THROW(Str2Long("1234567890123456789012345678"), OverflowError);  // 28 digits, > int64
}

TEST(ConvertUtilTest, MoreThan28SignificantDigitsIsAnOverflow) {
  const std::string digits28 = "1234567890123456789012345678";
  EXPECT_EQ(Str2Double(digits28), 1234567890123456789012345678.0);
  EXPECT_EQ(Str2Double("0.000" + digits28), 0.0001234567890123456789012345678);
  // Leading zeros and trailing fraction zeros are not significant.
  EXPECT_EQ(Str2Double("000" + digits28 + ".000"), 1234567890123456789012345678.0);

  // Digits on both sides of the point count together: the third text has 10 + 19 = 29. The last
  // one ends in a group of a single digit and is still too long rather than malformed, so group
  // sizes are not checked.
  const std::string tooLong[] = {digits28 + "9", "0." + digits28 + "9", "1234567890.1234567890123456789",
                                 "1,234,567,890,123,456,789,012,345,678,9"};
  for (const std::string& text : tooLong) {
    EXPECT_THROW(Str2Double(text), OverflowError) << text;
    EXPECT_THROW(Str2Long(text), OverflowError) << text;
  }
}

TEST(ConvertUtilTest, DoublesAreTheNearestToTheDecimalValue) {
  EXPECT_EQ(Str2Double("0.1"), 0.1);
  EXPECT_EQ(Str2Double("-1,234.5"), -1234.5);
  EXPECT_EQ(Str2Double(" +.25 "), 0.25);
  EXPECT_EQ(Str2Double("123456789012345678901234567.8"), 123456789012345678901234567.8);
  // 2^53 + 1 lies halfway between two doubles and goes to the even one; a hair above it does not.
  EXPECT_EQ(Str2Double("9007199254740993"), 9007199254740992.0);
  // The tail has to survive until the final rounding: dropped earlier, it would leave the tie
  // above and give 9007199254740992.
  EXPECT_EQ(Str2Double("9007199254740993.0000001"), 9007199254740994.0);
  EXPECT_EQ(Str2Float("1,234.5"), 1234.5f);
}

TEST(StringExtensionTest, OnlyAMissingOrZeroLengthTextIsNullOrEmpty) {
  EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::nullopt));
  EXPECT_TRUE(StringExtension::IsNullOrEmpty(""));
  EXPECT_FALSE(StringExtension::IsNullOrEmpty(" "));
  EXPECT_FALSE(StringExtension::IsNullOrEmpty(std::string("a")));
}

}  // namespace
