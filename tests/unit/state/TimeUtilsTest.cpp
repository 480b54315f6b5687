/*
 * Pins down how durations are shown, which clock each time function reads, and how server time is
 * parsed. Durations are rounded to whole milliseconds before they are split, so a value just under
 * a boundary can show as the boundary. The clock tests place a reading between two of the system
 * clock instead of expecting an exact value.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "state/ServerTime.h"
#include "state/TimeUtils.h"
#include "support/ScopedEnv.h"

namespace {

constexpr double Minute = 60;
constexpr double Hour = TimeUtils::Hour_To_Second;
constexpr double Day = TimeUtils::Day_To_Second;

TEST(TimeUtilsTest, GetTimeHourShowsTotalHoursMinutesAndSeconds) {
  struct Case {
    double seconds;
    const char* plain;
    const char* words;
  };
  // Hours are not folded into days, so 90061 s shows as 25:01:01. Negative durations and NaN both
  // show as zero.
  const Case cases[] = {
      {Day + Hour + Minute + 1, "25:01:01", "25h 01m 01s"},
      {-5, "00:00:00", "00h 00m 00s"},
      {0, "00:00:00", "00h 00m 00s"},
      {59, "00:00:59", "00h 00m 59s"},
      {100 * Hour + 9, "100:00:09", "100h 00m 09s"},
      // The duration is rounded to whole milliseconds, then the seconds are cut.
      {59.9996, "00:01:00", "00h 01m 00s"},
      {59.9994, "00:00:59", "00h 00m 59s"},
      {std::nan(""), "00:00:00", "00h 00m 00s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeUtils::GetTimeHour(c.seconds, false), c.plain) << c.seconds;
    EXPECT_EQ(TimeUtils::GetTimeHour(c.seconds, true), c.words) << c.seconds;
  }
}

TEST(TimeUtilsTest, GetTimeByTwoDisplayDropsTheHoursOnlyBelowOneHour) {
  struct Case {
    double seconds;
    const char* expected;
  };
  // Rounding comes before the choice of form: 3599.9996 s becomes 3600000 ms, a full hour, so the
  // hours appear.
  const Case cases[] = {
      {59, "00:59"},
      {Hour - 1, "59:59"},
      {Hour - 0.0004, "01:00:00"},
      {Hour, "01:00:00"},
      {Day + 5 * Minute, "24:05:00"},
      {0, "00:00"},
      {-3, "00:00"},  // a countdown that overshot
  };
  for (const Case& c : cases) EXPECT_EQ(TimeUtils::GetTimeByTwoDisplay(c.seconds), c.expected) << c.seconds;
}

int64_t SystemMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Without a running engine both clocks read the machine's clock.
TEST(TimeUtilsTest, WithoutAnEngineTheSecondsAreTheMachinesUtcSeconds) {
  // Dividing drops the fraction, so both limits are whole seconds like the value between them, and
  // equality is allowed.
  int64_t before = SystemMilliseconds() / 1000;
  int64_t now = TimeUtils::GetCurrentUTSeconds();
  int64_t after = SystemMilliseconds() / 1000;
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

TEST(TimeUtilsTest, TheMillisecondsAreLocalWallClockTime) {
  testsupport::ScopedTimeZone tokyo("JST-9");  // POSIX sign: nine hours east of UTC
  // 32,400,000 ms. Japan keeps no summer time in this zone rule, so the offset holds on whatever
  // date the test runs.
  constexpr int64_t Offset = 9 * 3600 * 1000;
  int64_t before = SystemMilliseconds();
  int64_t local = TimeUtils::GetCurrentUTCMilliSeconds();
  int64_t after = SystemMilliseconds();
  EXPECT_LE(before + Offset, local);
  EXPECT_LE(local, after + Offset);
}

TEST(ServerTimeTest, RoundTripsThroughItsJsonText) {
  ServerTime time{1700000000, 1700000000123};
  EXPECT_EQ(time.toString(), R"({"timestamp":1700000000,"timestamp_milli":1700000000123})");
  ServerTime back = ServerTime::FromJson(time.toString());
  EXPECT_EQ(back.timestamp, time.timestamp);
  EXPECT_EQ(back.timestamp_milli, time.timestamp_milli);

  // Unknown members are ignored, and the largest int64_t survives exactly, which it would not by
  // way of a double.
  ServerTime extremes = ServerTime::FromJson(R"({"extra":true,"timestamp":-1,"timestamp_milli":9223372036854775807})");
  EXPECT_EQ(extremes.timestamp, -1);
  EXPECT_EQ(extremes.timestamp_milli, std::numeric_limits<int64_t>::max());
}

// Both members are required and must be integers: a quoted number, a fraction and null are
// refused. The last text holds 2^63, one more than int64_t can take, and must fail instead of
// wrapping to a negative time.
TEST(ServerTimeTest, BadJsonOrMembersAreAFormatError) {
  const char* const texts[] = {
      "",
      "not json",
      "[1,2]",
      R"({"timestamp":1})",
      R"({"timestamp_milli":1})",
      R"({"timestamp":"1","timestamp_milli":1})",
      R"({"timestamp":1.5,"timestamp_milli":1})",
      R"({"timestamp":null,"timestamp_milli":1})",
      R"({"timestamp":1,"timestamp_milli":9223372036854775808})",
  };
  for (const char* text : texts) EXPECT_THROW(ServerTime::FromJson(text), ServerTime::FormatError) << text;
}

}  // namespace
