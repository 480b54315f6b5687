// GameTimeManager: the game clock. Holds "now" in whole UTC seconds (CurrentUtcSeconds, read by
// everything that needs the time of day) and turns frame time into one tick per second of game
// time: at most one tick a frame, measured from the frame of the last tick, so a long frame
// gives one tick and later ticks drift by what the frame overran.
#pragma once

#include <cstdint>

#include "ui/Singleton.h"

class GameTimeManager : public Singleton<GameTimeManager> {
 public:
  GameTimeManager();

  // Called once per frame by GameManager.
  void UpdateTime();

  int64_t CurrentUtcSeconds = 0;
  // Game time (seconds since start) at the last one-second tick.
  float lastFreshTimeForSecond = 0;

 private:
  void Tick();
};
