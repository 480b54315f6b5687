// RandomUtils: the game's small random draws (the quiz's coin toss for the slot of the right
// answer). Each draw seeds a fresh generator from the clock, so draws need no shared state.
#pragma once

#include <stdexcept>

class RandomUtils {
 public:
  // An integer drawn uniformly from [min × offSet, max × offSet − 1], divided by offSet with
  // integer division: GetRandom(0, 2, 1000) is 0 or 1 with equal chance.
  // std::invalid_argument when offSet is not positive or the range is empty (max ≤ min).
  static int GetRandom(int min, int max, int offSet);
};
