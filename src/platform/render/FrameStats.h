// FrameStats: the figures of a run's frames, as --frame-stats prints them at exit: how many ran,
// how many drew anything, the median and 99th percentile of their times, the process's CPU
// time, and what the canvas's caches hold. One line, e.g.
// "frames 1200, drawn 1188, median 1.2 ms, p99 2.3 ms, cpu 1.9 s, caches 14 MB".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace render {

class FrameStats {
 public:
  void Add(double milliseconds, bool drawn);
  size_t Frames() const { return times_.size(); }
  // `cacheBytes` as Canvas::CacheBytes gives them (0 without a canvas).
  std::string Line(double cpuSeconds, int64_t cacheBytes) const;
  // User and system time of the whole process so far.
  static double ProcessCpuSeconds();

 private:
  std::vector<double> times_;
  size_t drawn_ = 0;
};

}  // namespace render
