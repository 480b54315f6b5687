// PacingLog: what one simulated play-through records for the pacing table and its checks:
// the moments that mark progress, every stretch of play in which the player could do nothing,
// and the video offers that came up. Times are play seconds (the game running) and wall
// seconds (since the first start).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ads/RewardType.h"
#include "core/BigNumber.h"

enum class PacingEventKind {
  Level,      // a trainer level of the milestone list
  Unlock,     // a trainer function became available
  Stage,      // the trainer figure changed
  Milestone,  // a muscle milestone (and its quiz)
  Return,     // back from time away, with the offline reward
};

struct PacingEvent {
  PacingEventKind kind = PacingEventKind::Level;
  std::string label;
  int32_t id = 0;  // level, stage or milestone id
  int64_t playSeconds = 0;
  int64_t wallSeconds = 0;
  int32_t level = 0;
  double muscle = 0;
  BigNumber coins;
  BigNumber income;  // coins per second, passive
};

// Play seconds from one action of the player (a level-up or a purchase) or the start of a
// session to the next action or the end of the session.
struct IdleStretch {
  int64_t startPlaySeconds = 0;
  int64_t startWallSeconds = 0;
  int64_t seconds = 0;
};

// Every level-up, for a trace of the progression curve.
struct LevelReached {
  int32_t level = 0;
  int64_t playSeconds = 0;
  int64_t wallSeconds = 0;
  double muscle = 0;
};

// Coins on hand and passive income now and then through play, for the pacing plot's curves.
struct PacingSample {
  int64_t playSeconds = 0;
  BigNumber coins;
  BigNumber income;
};

// A video offer that came up on the main screen.
struct VideoOffer {
  RewardType type = RewardType::None;
  int64_t playSeconds = 0;
};

struct PacingLog {
  std::vector<PacingEvent> events;
  std::vector<PacingSample> samples;
  std::vector<LevelReached> levels;
  std::vector<IdleStretch> idle;
  std::vector<VideoOffer> offers;
  std::optional<int64_t> firstLevelUpPlaySeconds;
  int64_t playSeconds = 0;
  int64_t wallSeconds = 0;
  int32_t levelUps = 0;
  int32_t purchases = 0;
  int32_t finalLevel = 0;

  std::vector<const PacingEvent*> Of(PacingEventKind kind) const {
    std::vector<const PacingEvent*> found;
    for (const PacingEvent& event : events)
      if (event.kind == kind) found.push_back(&event);
    return found;
  }
};
