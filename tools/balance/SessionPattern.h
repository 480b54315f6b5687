// SessionPattern: when the simulated player plays and when they are away, as a repeating list of
// (play, away) stretches in seconds. The default is a phone player's first day: six short
// sessions between errands, work and a night, 24 hours of wall time in all.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct Session {
  int64_t playSeconds = 0;
  int64_t awaySeconds = 0;
};

class SessionPattern {
 public:
  class ParseError : public std::invalid_argument {
   public:
    using std::invalid_argument::invalid_argument;
  };

  static SessionPattern FirstDay();
  // One session with no time away: continuous play.
  static SessionPattern Continuous(int64_t playSeconds);
  // "30m/90m,10m/2h": play/away pairs; a number is seconds unless it ends in s, m or h.
  static SessionPattern Parse(std::string_view text);
  // One such number: "90", "90s", "30m", "2h".
  static int64_t ParseDuration(std::string_view text);

  // The session at an index, repeating the pattern.
  const Session& At(size_t index) const { return sessions_[index % sessions_.size()]; }
  int64_t PlaySecondsPerCycle() const;
  int64_t WallSecondsPerCycle() const;
  size_t size() const { return sessions_.size(); }
  std::string ToString() const;

 private:
  explicit SessionPattern(std::vector<Session> sessions);
  std::vector<Session> sessions_;
};

// 1:05:09 (hours may run past 24); 0:00 for zero.
std::string FormatDuration(int64_t seconds);
