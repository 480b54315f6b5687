/*
 * Measures seconds on the steady clock, counted from the moment the RealClock was constructed.
 */
#include "platform/engine/Clock.h"

namespace engine {

RealClock::RealClock() : origin_(std::chrono::steady_clock::now()) {}

double RealClock::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
}

}  // namespace engine
