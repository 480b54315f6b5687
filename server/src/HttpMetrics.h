// HttpMetrics: the HTTP layer's own counters: requests by route and status, and a histogram of
// their latency. Recording is a few relaxed atomic additions (no lock on the request path);
// readers get a consistent-enough snapshot for a status page. Thread-safe.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

class HttpMetrics {
 public:
  static constexpr size_t kMaxRoutes = 32;  // routes counted one by one; a request of no route has its own row
  static constexpr size_t kRows = kMaxRoutes + 1;
  static constexpr size_t kUnrouted = kMaxRoutes;
  // The statuses the server answers with; any other one is counted as kOtherStatus.
  static constexpr std::array<int, 14> kStatuses = {200, 303, 400, 401, 404, 405, 408, 413, 414, 429, 431, 500, 503, 0};
  static constexpr size_t kOtherStatus = kStatuses.size() - 1;
  // Upper bounds of the latency buckets in milliseconds; the last bucket has none.
  static constexpr std::array<double, 15> kBucketMilliseconds = {0.25, 0.5, 1,   2,    5,    10,   25,   50,
                                                                 100,  250, 500, 1000, 2500, 5000, 1e300};

  // `route`: the index of the route in its table, or -1 for a request no route took.
  void Record(int route, int status, double milliseconds);

  uint64_t Requests(size_t row, size_t statusIndex) const {
    return counts_[row][statusIndex].load(std::memory_order_relaxed);
  }
  uint64_t Bucket(size_t bucket) const { return buckets_[bucket].load(std::memory_order_relaxed); }
  uint64_t Total() const;
  double SumMilliseconds() const { return static_cast<double>(sumMicros_.load(std::memory_order_relaxed)) / 1000; }
  // The upper bound of the bucket holding the `quantile` (0 to 1) of the requests; 0 when none.
  // For the last bucket, which has no bound, the bound below it: PercentileBucket tells.
  double PercentileMilliseconds(double quantile) const;
  // The index of the bucket holding the `quantile` of the requests (the last one is past every bound).
  size_t PercentileBucket(double quantile) const;

 private:
  std::array<std::array<std::atomic<uint64_t>, kStatuses.size()>, kRows> counts_{};
  std::array<std::atomic<uint64_t>, kBucketMilliseconds.size()> buckets_{};
  std::atomic<uint64_t> sumMicros_{0};
};
