// InitState: whether the game's entry has run in this process. Set once by the first
// GameController and never cleared while the process lives (tests reset it by hand).
#pragma once

class InitState {
 public:
  inline static bool IsInit = false;
};
