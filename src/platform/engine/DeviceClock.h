// DeviceClock: the simulated phone's wall clock (UTC) and time zone. It is a separate source
// from the frame clock so that tests and scripts can move it (time away, clock cheating)
// without touching game time.
//
// System mode reads the machine's clock. Following mode starts at a given UTC instant and
// advances with a frame clock (fixed-step runs, tests), so a scripted "wait 60" also moves
// the wall clock by 60 seconds. Shift() moves the clock in either mode.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

class Clock;

class DeviceClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // System mode.
  DeviceClock() = default;
  // Following mode: `start` at the clock's current reading, then advancing with it.
  // The clock must outlive this object.
  DeviceClock(TimePoint start, const Clock& follow);

  TimePoint UtcNow() const;
  // Whole seconds since 1970-01-01 UTC, truncated toward zero.
  int64_t UtcSeconds() const;

  // Moves the wall clock forwards (positive) or backwards (negative).
  void Shift(std::chrono::duration<double> by);

  // Offset of local time from UTC, in seconds, at the current instant: the machine's time
  // zone unless an offset was set.
  int LocalOffsetSeconds() const;
  void SetLocalOffsetSeconds(std::optional<int> offset) { localOffset_ = offset; }

 private:
  const Clock* follow_ = nullptr;
  TimePoint start_{};
  double followOrigin_ = 0;
  std::chrono::duration<double> shift_{0};
  std::optional<int> localOffset_;
};

}  // namespace engine
