/*
 * Draws bounded integers from one Mersenne Twister, created on first use and shared by drawing and
 * reseeding.
 */
#include "core/RandomUtils.h"

#include <chrono>
#include <string>

int RandomUtils::GetRandom(int min, int max, int offSet) {
  if (offSet <= 0)
    throw std::invalid_argument("RandomUtils::GetRandom: offSet must be positive, not " + std::to_string(offSet));
  if (max <= min)
    throw std::invalid_argument("RandomUtils::GetRandom: empty range [" + std::to_string(min) + ", " +
                                std::to_string(max) + ")");
  // Widened before multiplying because the products can exceed int; (3, 5, 10) draws 30 to 49,
  // which divides to 3 or 4.
  int64_t low = static_cast<int64_t>(min) * offSet;
  int64_t high = static_cast<int64_t>(max) * offSet - 1;
  int64_t drawn = std::uniform_int_distribution<int64_t>(low, high)(Generator());
  return static_cast<int>(drawn / offSet);
}

std::mt19937& RandomUtils::Generator() {
  // Built on the first call, so a later Seed replaces the clock-seeded state.
  static std::mt19937 generator(ClockSeed());
  return generator;
}

void RandomUtils::Seed(uint32_t seed) { Generator().seed(seed); }

uint32_t RandomUtils::ClockSeed() {
  auto ticks = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  // Folds in the high half, which the narrowing cast would otherwise drop.
  return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}
