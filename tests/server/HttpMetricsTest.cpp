// The HTTP layer's counters: rows by route and status, and the latency percentiles read from
// their histogram.
#include <gtest/gtest.h>

#include "HttpMetrics.h"

namespace {

TEST(HttpMetricsTest, CountsByRouteAndStatusWithAnOtherRowAndColumn) {
  HttpMetrics metrics;
  metrics.Record(0, 200, 1);
  metrics.Record(0, 200, 1);
  metrics.Record(0, 418, 1);   // a status of no column of its own
  metrics.Record(-1, 404, 1);  // no route took it
  metrics.Record(99, 200, 1);  // past the routes counted one by one
  EXPECT_EQ(metrics.Requests(0, 0), 2u);
  EXPECT_EQ(metrics.Requests(0, HttpMetrics::kOtherStatus), 1u);
  EXPECT_EQ(metrics.Requests(HttpMetrics::kUnrouted, 4), 1u);  // 404's column
  EXPECT_EQ(metrics.Requests(HttpMetrics::kUnrouted, 0), 1u);
  EXPECT_EQ(metrics.Total(), 5u);
}

TEST(HttpMetricsTest, PercentilesAreTheBoundsOfTheBucketsHoldingThem) {
  HttpMetrics metrics;
  EXPECT_EQ(metrics.PercentileMilliseconds(0.5), 0) << "no request yet";
  for (int i = 0; i < 90; ++i) metrics.Record(0, 200, 0.8);  // the bucket up to 1 ms
  for (int i = 0; i < 9; ++i) metrics.Record(0, 200, 40);    // up to 50 ms
  metrics.Record(0, 200, 60'000);                            // past the last bound
  struct Case {
    double quantile, bound;
  } cases[] = {{0.5, 1}, {0.9, 1}, {0.91, 50}, {0.99, 50}, {1.0, 5000}};
  for (const Case& c : cases) EXPECT_EQ(metrics.PercentileMilliseconds(c.quantile), c.bound) << c.quantile;
  EXPECT_NEAR(metrics.SumMilliseconds(), 90 * 0.8 + 9 * 40 + 60'000, 0.01);
}

}  // namespace
