/*
 * Turns session text into a list of play and away stretches, and seconds into readable times.
 * FirstDay, Continuous and Parse all end in the private constructor, whose check for an empty list
 * keeps the modulo in At from dividing by zero. Text that does not parse surfaces as a ParseError.
 */
#include "SessionPattern.h"

#include <charconv>
#include <cstdio>

namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 3600;

}  // namespace

int64_t SessionPattern::ParseDuration(std::string_view text) {
  // The suffix is cut from text below, so the error message needs its own copy.
  const std::string original(text);
  int64_t unit = 1;
  if (!text.empty() && (text.back() == 's' || text.back() == 'm' || text.back() == 'h')) {
    unit = text.back() == 'h' ? kHour : text.back() == 'm' ? kMinute : 1;
    text.remove_suffix(1);
  }
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number has to use up all the remaining text: "1h30m" loses its m, parsing stops at the h,
  // and it is refused, as is a lone "m". Zero passes, since a session may have no time away.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
    throw ParseError("not a duration: \"" + original + "\"");
  return value * unit;
}

SessionPattern::SessionPattern(std::vector<Session> sessions) : sessions_(std::move(sessions)) {
  if (sessions_.empty()) throw ParseError("a session pattern needs at least one session");
  // Only play time is checked here; Continuous depends on an away time of 0 being accepted.
  for (const Session& s : sessions_)
    if (s.playSeconds <= 0) throw ParseError("every session needs some play time");
}

// Play of 1:40 and 22:20 away make exactly 24 hours, so a repeated pattern keeps its sessions at
// the same times of day.
SessionPattern SessionPattern::FirstDay() {
  // Play 1:40 in all; away for errands, work, an evening out and a night (12:50, which the
  // offline cap cuts to its limit).
  return SessionPattern({{30 * kMinute, 90 * kMinute},
                         {10 * kMinute, 2 * kHour},
                         {15 * kMinute, 3 * kHour},
                         {10 * kMinute, 1 * kHour},
                         {20 * kMinute, 2 * kHour},
                         {15 * kMinute, 12 * kHour + 50 * kMinute}});
}

SessionPattern SessionPattern::Continuous(int64_t playSeconds) { return SessionPattern({{playSeconds, 0}}); }

// "30m/90m,10m/2h" becomes {1800, 5400} and {600, 7200}. A comma at the very end is harmless
// because the loop stops on empty text, but an empty pair between two commas has no slash and
// throws.
SessionPattern SessionPattern::Parse(std::string_view text) {
  std::vector<Session> sessions;
  while (!text.empty()) {
    size_t comma = text.find(',');
    std::string_view pair = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    size_t slash = pair.find('/');
    if (slash == std::string_view::npos) throw ParseError("a session is play/away: \"" + std::string(pair) + "\"");
    sessions.push_back({ParseDuration(pair.substr(0, slash)), ParseDuration(pair.substr(slash + 1))});
  }
  return SessionPattern(std::move(sessions));
}

int64_t SessionPattern::PlaySecondsPerCycle() const {
  int64_t total = 0;
  for (const Session& s : sessions_) total += s.playSeconds;
  return total;
}

int64_t SessionPattern::WallSecondsPerCycle() const {
  int64_t total = 0;
  for (const Session& s : sessions_) total += s.playSeconds + s.awaySeconds;
  return total;
}

std::string SessionPattern::ToString() const {
  std::string text;
  for (const Session& s : sessions_) {
    if (!text.empty()) text += ", ";
    text += FormatDuration(s.playSeconds) + " play / " + FormatDuration(s.awaySeconds) + " away";
  }
  return text;
}

std::string FormatDuration(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  // Hours are not wrapped into days, so 90000 seconds give 25:00:00; 75 seconds give 1:15.
  int64_t h = seconds / kHour, m = seconds / kMinute % 60, s = seconds % 60;
  char text[32];
  if (h > 0) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(h), static_cast<long long>(m),
                  static_cast<long long>(s));
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(m), static_cast<long long>(s));
  }
  return text;
}
