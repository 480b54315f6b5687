// OpsRange: the UTC days the operations page shows, from its query ("from=2027-01-01&to=2027-01-14",
// both days included); by default the last kDefaultDays days up to today. At most kMaxDays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct OpsRange {
  static constexpr int64_t kDayMilliseconds = 86'400'000;
  static constexpr int64_t kDefaultDays = 14;
  static constexpr int64_t kMaxDays = 366;

  int64_t firstDay = 0;  // days since 1970-01-01
  int64_t days = kDefaultDays;

  int64_t FromMilliseconds() const { return firstDay * kDayMilliseconds; }
  int64_t ToMilliseconds() const { return (firstDay + days) * kDayMilliseconds; }

  // The range of a query at time `now` (UTC milliseconds); nothing when a day is malformed, the
  // end comes before the start, or the range is longer than kMaxDays.
  static std::optional<OpsRange> FromQuery(std::string_view query, int64_t now);
};

// "2027-01-03" of a day since 1970-01-01, and back (nothing for a malformed or impossible date).
std::string DayText(int64_t day);
std::optional<int64_t> DayOfText(std::string_view text);
