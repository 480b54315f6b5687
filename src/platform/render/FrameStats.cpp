/*
 * Gathers the time of each frame and whether it drew, and turns them into one line of figures on
 * request. The times stay in the order they came; each percentile sorts its own copy, so Line can
 * be called again or midway.
 */
#include "platform/render/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace render {

namespace {

// The nearest-rank percentile; 0 without samples.
double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  // Ranks count from 1: half of 5 samples gives 2.5, so rank 3 and index 2. The clamp keeps
  // fraction 0 at the first sample.
  auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
  return samples[std::clamp<size_t>(rank, 1, samples.size()) - 1];
}

}  // namespace

void FrameStats::Add(double milliseconds, bool drawn) {
  times_.push_back(milliseconds);
  if (drawn) ++drawn_;
}

std::string FrameStats::Line(double cpuSeconds, int64_t cacheBytes) const {
  char line[160];
  // Adding half a mebibyte before the shift rounds to the nearest.
  std::snprintf(line, sizeof line, "frames %zu, drawn %zu, median %.1f ms, p99 %.1f ms, cpu %.1f s, caches %lld MB",
                times_.size(), drawn_, Percentile(times_, 0.5), Percentile(times_, 0.99), cpuSeconds,
                static_cast<long long>((cacheBytes + (1 << 19)) >> 20));
  return line;
}

double FrameStats::ProcessCpuSeconds() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace render
