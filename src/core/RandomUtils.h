// RandomUtils: the one random generator of the game, and its small draws (the quiz's coin toss
// for the slot of the right answer). Every random choice the game makes draws from Generator(),
// so one seed (--seed; a fixed one for scripts) replays a run exactly. Seeded from the clock
// until Seed is called. Main thread only.
#pragma once

#include <cstdint>
#include <random>
#include <stdexcept>

class RandomUtils {
 public:
  // An integer drawn uniformly from [min × offSet, max × offSet − 1], divided by offSet with
  // integer division: GetRandom(0, 2, 1000) is 0 or 1 with equal chance.
  // std::invalid_argument when offSet is not positive or the range is empty (max ≤ min).
  static int GetRandom(int min, int max, int offSet);

  // The shared generator, for draws of other shapes.
  static std::mt19937& Generator();
  // Restarts the generator's sequence from `seed`.
  static void Seed(uint32_t seed);
  // A seed from the clock, as the generator starts with.
  static uint32_t ClockSeed();
};
