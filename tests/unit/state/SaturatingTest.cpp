// The counters' step up: one more, except at the type's maximum, where it stays.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "state/Saturating.h"

namespace {

TEST(SaturatingTest, ACounterAtItsMaximumStaysThere) {
  constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
  constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
  static_assert(Saturating::Increment(kMax32) == kMax32);
  EXPECT_EQ(Saturating::Increment(kMax32 - 1), kMax32);
  EXPECT_EQ(Saturating::Increment(kMax64), kMax64);
  // Below zero (only an edited save holds that) a counter still counts up.
  EXPECT_EQ(Saturating::Increment(std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::min() + 1);
  EXPECT_EQ(Saturating::Increment(int32_t{-1}), 0);
}

}  // namespace
