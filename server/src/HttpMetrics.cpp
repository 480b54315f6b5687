/*
 * Counts requests by route and status and in a latency histogram, from which percentiles are read
 * as bucket bounds. The total is the sum of the buckets.
 */
#include "HttpMetrics.h"

#include <algorithm>

void HttpMetrics::Record(int route, int status, double milliseconds) {
  size_t row = route >= 0 && static_cast<size_t>(route) < kMaxRoutes ? static_cast<size_t>(route) : kUnrouted;
  // The search stops before the last slot, so an unlisted status lands there.
  auto known = std::find(kStatuses.begin(), kStatuses.end() - 1, status);
  counts_[row][static_cast<size_t>(known - kStatuses.begin())].fetch_add(1, std::memory_order_relaxed);
  // A bound belongs to its own bucket: 5 ms counts under 5, not 10.
  auto bucket = std::lower_bound(kBucketMilliseconds.begin(), kBucketMilliseconds.end() - 1, milliseconds);
  buckets_[static_cast<size_t>(bucket - kBucketMilliseconds.begin())].fetch_add(1, std::memory_order_relaxed);
  sumMicros_.fetch_add(static_cast<uint64_t>(std::max(0.0, milliseconds) * 1000), std::memory_order_relaxed);
}

uint64_t HttpMetrics::Total() const {
  uint64_t total = 0;
  for (const auto& bucket : buckets_) total += bucket.load(std::memory_order_relaxed);
  return total;
}

size_t HttpMetrics::PercentileBucket(double quantile) const {
  uint64_t total = Total();
  // Rounds up to a rank of at least 1: the 0.5 quantile of 5 requests gives 3.499999, so the third
  // decides.
  uint64_t wanted = std::max<uint64_t>(1, static_cast<uint64_t>(quantile * static_cast<double>(total) + 0.999999));
  uint64_t seen = 0;
  for (size_t i = 0; i < buckets_.size(); ++i) {
    seen += Bucket(i);
    if (seen >= wanted) return i;
  }
  return buckets_.size() - 1;
}

double HttpMetrics::PercentileMilliseconds(double quantile) const {
  if (Total() == 0) return 0;
  size_t bucket = PercentileBucket(quantile);
  return kBucketMilliseconds[std::min(bucket, buckets_.size() - 2)];
}
