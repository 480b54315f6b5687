/*
 * Turns days into date text and back, and reads the page's range from its query. FromQuery decodes
 * the value of each pair, lets DayOfText check the dates, fills in what is missing and measures
 * the span last. DayOfText in turn relies on DayText to reject dates that do not exist.
 */
#include "OpsRange.h"

#include <cstdio>
#include <ctime>

#include "ServerText.h"

std::string DayText(int64_t day) {
  std::time_t seconds = static_cast<std::time_t>(day * 86400);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

std::optional<int64_t> DayOfText(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  std::tm utc{};
  std::string copy(text);
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2d", &utc.tm_year, &utc.tm_mon, &utc.tm_mday) != 3) return std::nullopt;
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  // timegm carries an impossible date over, so February 30 becomes March 2 and no longer matches
  // the text.
  int64_t day = static_cast<int64_t>(timegm(&utc)) / 86400;
  if (DayText(day) != text) return std::nullopt;  // 2027-02-30 and the like
  return day;
}

std::optional<OpsRange> OpsRange::FromQuery(std::string_view query, int64_t now) {
  int64_t today = now / kDayMilliseconds;
  std::optional<int64_t> from, to;
  while (!query.empty()) {
    size_t end = query.find('&');
    std::string_view pair = query.substr(0, end);
    size_t equals = pair.find('=');
    std::string_view name = pair.substr(0, equals);
    std::optional<std::string> value =
        ServerText::PercentDecode(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
    if (!value) return std::nullopt;
    // A blank date field arrives as an empty value and counts as not given.
    if (name == "from" && !value->empty()) {
      if (!(from = DayOfText(*value))) return std::nullopt;
    } else if (name == "to" && !value->empty()) {
      if (!(to = DayOfText(*value))) return std::nullopt;
    }
    if (end == std::string_view::npos) break;
    query.remove_prefix(end + 1);
  }
  OpsRange range;
  int64_t last = to.value_or(today);
  // With only an end given, the start goes 13 days back, making 14 with both ends included.
  range.firstDay = from.value_or(last - kDefaultDays + 1);
  range.days = last - range.firstDay + 1;
  if (range.days < 1 || range.days > kMaxDays) return std::nullopt;
  return range;
}
