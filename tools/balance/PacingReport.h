// PacingReport: the pacing table of one simulated play-through and the pacing bands of an idle
// game checked on it. A band that does not hold means the tables pace the game badly:
//   - the first trainer level-up within 15 seconds of play;
//   - in the first 30 minutes of play, never more than 60 seconds without an affordable action;
//   - on the first day (24 hours of wall time), never more than 5 minutes without one;
//   - every gap between two muscle milestones at most twice the gap before it;
//   - the four trainer functions unlocked within the first 10 minutes of play;
//   - at most 20 video offers in the first hour of play, for a player who watches none.
// A wait is the play time between two actions of the simulated player, who saves up for the
// best-payback upgrade instead of buying a worse one: along this play-through, an upper bound
// of the wait until something is affordable.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "PacingLog.h"

// What a band limits, in numbers, for the pacing plot to draw it as a limit.
enum class PacingLimitKind {
  None,          // named in the verdict only
  WaitCeiling,   // the waits `waits` selects last at most `value` seconds
  PlayDeadline,  // reached within `value` seconds of play
  GapGrowth,     // each muscle milestone gap at most `value` times the gap before
};

struct PacingLimit {
  PacingLimitKind kind = PacingLimitKind::None;
  double value = 0;
  bool (*waits)(const IdleStretch&) = nullptr;
};

struct PacingBand {
  std::string name;
  std::string limit;
  std::string found;
  bool holds = false;
  PacingLimit drawn = {};
};

class PacingReport {
 public:
  explicit PacingReport(const PacingLog& log);

  const std::vector<PacingBand>& Bands() const { return bands_; }
  bool AllBandsHold() const;

  void PrintTable(std::ostream& out) const;
  void PrintBands(std::ostream& out) const;

 private:
  PacingBand FirstLevelUp() const;
  PacingBand LongestWait(std::string name, bool (*within)(const IdleStretch&), int64_t limitSeconds) const;
  PacingBand MilestoneGaps() const;
  PacingBand FunctionsUnlocked() const;
  PacingBand OfferPressure() const;

  const PacingLog& log_;
  std::vector<PacingBand> bands_;
};
