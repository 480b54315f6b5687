#include "state/TimeUtils.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"

namespace TimeUtils {
namespace {

// Code that runs before an engine exists (or after it is gone) still gets the machine's clock.
const engine::DeviceClock& CurrentDeviceClock() {
  if (engine::Engine* current = engine::Engine::TryCurrent()) return current->DeviceTime();
  static const engine::DeviceClock system;
  return system;
}

struct DurationParts {
  int64_t totalHours = 0;
  int64_t minutes = 0;
  int64_t seconds = 0;
};

DurationParts Split(double time) {
  // Written as !(time > 0) so NaN, like a negative duration, shows as zero.
  if (!(time > 0)) return {};
  constexpr double MaxMilliseconds = 9.0e18;  // keeps llround inside int64 for absurd inputs
  int64_t ms = std::llround(std::min(time * 1000.0, MaxMilliseconds));
  int64_t wholeSeconds = ms / 1000;
  return {wholeSeconds / Hour_To_Second, wholeSeconds % Hour_To_Second / 60, wholeSeconds % 60};
}

// At least two digits, more when needed.
std::string TwoDigits(int64_t value) {
  std::string digits = std::to_string(value);
  return digits.size() < 2 ? "0" + digits : digits;
}

std::string HoursMinutesSeconds(const DurationParts& parts, bool withWords) {
  if (withWords)
    return TwoDigits(parts.totalHours) + "h " + TwoDigits(parts.minutes) + "m " + TwoDigits(parts.seconds) + "s";
  return TwoDigits(parts.totalHours) + ":" + TwoDigits(parts.minutes) + ":" + TwoDigits(parts.seconds);
}

}  // namespace

int64_t GetCurrentUTSeconds() { return CurrentDeviceClock().UtcSeconds(); }

int64_t GetCurrentUTCMilliSeconds() {
  const engine::DeviceClock& clock = CurrentDeviceClock();
  auto local = clock.UtcNow() - Epoch + std::chrono::seconds(clock.LocalOffsetSeconds());
  return std::chrono::duration_cast<std::chrono::milliseconds>(local).count();
}

std::string GetTimeHour(double time, bool isHadWords) { return HoursMinutesSeconds(Split(time), isHadWords); }

std::string GetTimeByTwoDisplay(double time) {
  DurationParts parts = Split(time);
  if (parts.totalHours == 0) return TwoDigits(parts.minutes) + ":" + TwoDigits(parts.seconds);
  return HoursMinutesSeconds(parts, false);
}

}  // namespace TimeUtils
