// The frame figures --frame-stats prints: counts, nearest-rank percentiles of the frame times,
// the CPU time and the caches' size rounded to whole MB, in one line.
#include <gtest/gtest.h>

#include "platform/render/FrameStats.h"

namespace {

TEST(FrameStatsTest, TheLineCountsTheFramesAndTakesTheirPercentiles) {
  render::FrameStats none;
  EXPECT_EQ(none.Line(0, 0), "frames 0, drawn 0, median 0.0 ms, p99 0.0 ms, cpu 0.0 s, caches 0 MB");

  render::FrameStats stats;
  // 100 frames of 1 to 100 ms, out of order; every third one drew.
  for (int i = 0; i < 100; ++i) stats.Add((i * 37) % 100 + 1, i % 3 == 0);
  EXPECT_EQ(stats.Line(1.94, (14ll << 20) + (1 << 19)),
            "frames 100, drawn 34, median 50.0 ms, p99 99.0 ms, cpu 1.9 s, caches 15 MB");
}

TEST(FrameStatsTest, TheProcessCpuTimeGrowsWithWork) {
  double before = render::FrameStats::ProcessCpuSeconds();
  volatile double sink = 0;
  for (int i = 0; i < 20'000'000; ++i) sink = sink + i * 0.5;
  EXPECT_GT(render::FrameStats::ProcessCpuSeconds(), before);
}

}  // namespace
