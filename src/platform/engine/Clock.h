// Frame clock sources: where the engine reads "how much time has passed". Seconds, monotonic.
// RealClock follows the machine's steady clock (play); ManualClock moves only when told to
// (tests, scripts and the fixed-step mode).
#pragma once

#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary origin; never goes backwards.
  virtual double Now() const = 0;
};

class RealClock final : public Clock {
 public:
  RealClock();
  double Now() const override;

 private:
  std::chrono::steady_clock::time_point origin_;
};

class ManualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  // Negative steps are ignored: a clock source must stay monotonic.
  void Advance(double seconds) {
    if (seconds > 0) now_ += seconds;
  }

 private:
  double now_ = 0;
};

}  // namespace engine
