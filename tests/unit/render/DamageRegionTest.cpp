// The damage of a frame: many small scattered changes (particles flying apart) stay a few small
// boxes, each change inside one of them, rather than one box over all of them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/DamageRegion.h"

namespace {

using render::DamageRegion;
using render::RectI;

TEST(DamageRegionTest, ManyScatteredChangesStayFewSmallBoxesThatHoldEveryOne) {
  DamageRegion damage({0, 0, 1080, 1920});
  std::vector<RectI> added;
  for (int i = 0; i < 60; ++i) {
    RectI r{40 + (i % 10) * 100, 300 + (i / 10) * 150 + (i % 3) * 7, 24 + i % 5, 30};
    added.push_back(r);
    damage.Add(r);
  }
  EXPECT_LE(damage.Rects().size(), DamageRegion::kMaxRects);
  for (const RectI& r : added) EXPECT_GE(damage.Containing(r), 0) << r.x << "," << r.y;
  // Their bounding box is some 940 × 800 pixels; the changes themselves some 45 000.
  EXPECT_LT(damage.Area(), 940 * 800 / 4);
  EXPECT_FALSE(damage.IsWhole());
}

TEST(DamageRegionTest, ChangesAreCutToTheFrameAndNeighboursJoin) {
  DamageRegion damage({0, 0, 100, 100});
  damage.Add({-20, -20, 40, 40});
  EXPECT_EQ(damage.Rects().front(), (RectI{0, 0, 20, 20}));
  damage.Add({20, 0, 20, 20});  // touching, their box no larger than the two
  ASSERT_EQ(damage.Rects().size(), 1u);
  EXPECT_EQ(damage.Rects().front(), (RectI{0, 0, 40, 20}));
  damage.Add({200, 200, 10, 10});  // outside the frame
  EXPECT_EQ(damage.Rects().size(), 1u);
}

}  // namespace
