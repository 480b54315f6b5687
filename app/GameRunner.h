// GameRunner: the frame driver of the executable. Sets up the engine for the options, opens
// the window (an offscreen one when headless, drawn only for screenshots), loads the first
// scene and runs frames until the game quits: 60 a second on the real clock, or as fast as
// possible on a manual clock with --fixed-dt. Without focus no frames run, as on a phone.
#pragma once

#include "CommandLine.h"

class GameRunner {
 public:
  explicit GameRunner(GameOptions options) : options_(std::move(options)) {}
  // Runs the game; the exit status of the program.
  int Run();

 private:
  GameOptions options_;
};
