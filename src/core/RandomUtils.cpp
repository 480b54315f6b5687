/*
 * Draws from a range widened by offSet and divides the result back down, using a new generator per
 * call.
 */
#include "core/RandomUtils.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>

int RandomUtils::GetRandom(int min, int max, int offSet) {
  if (offSet <= 0) throw std::invalid_argument("RandomUtils::GetRandom: offSet must be positive, not " + std::to_string(offSet));
  if (max <= min)
    throw std::invalid_argument("RandomUtils::GetRandom: empty range [" + std::to_string(min) + ", " + std::to_string(max) + ")");
  // Two draws within one tick of the clock must still differ, hence the call counter in the seed.
  static std::atomic<uint32_t> calls{0};
  auto ticks = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  std::seed_seq seed{static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32), calls.fetch_add(1)};
  std::mt19937 generator(seed);
  // Widened before multiplying, since 3000000 × 1000 would overflow an int.
  int64_t low = static_cast<int64_t>(min) * offSet;
  // The distribution includes both ends, hence the minus one: max 2 with offSet 1000 gives 1999.
  int64_t high = static_cast<int64_t>(max) * offSet - 1;
  int64_t drawn = std::uniform_int_distribution<int64_t>(low, high)(generator);
  return static_cast<int>(drawn / offSet);
}
