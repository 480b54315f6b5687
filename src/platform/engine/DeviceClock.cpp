/*
 * Computes the simulated device's UTC time and zone offset on demand. The base is the system clock
 * or, when following, the start instant plus the seconds the followed clock has advanced since
 * construction. The accumulated shift is added last, so it shows in the next reading.
 */
#include "platform/engine/DeviceClock.h"

#include <ctime>

#include "platform/engine/Clock.h"

namespace engine {

DeviceClock::DeviceClock(TimePoint start, const Clock& follow)
    : follow_(&follow), start_(start), followOrigin_(follow.Now()) {}

DeviceClock::TimePoint DeviceClock::UtcNow() const {
  auto shift = std::chrono::duration_cast<std::chrono::system_clock::duration>(shift_);
  if (!follow_) return std::chrono::system_clock::now() + shift;
  auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(follow_->Now() - followOrigin_));
  return start_ + elapsed + shift;
}

int64_t DeviceClock::UtcSeconds() const {
  // duration_cast truncates toward zero, as the game's time base requires.
  return std::chrono::duration_cast<std::chrono::seconds>(UtcNow().time_since_epoch()).count();
}

void DeviceClock::Shift(std::chrono::duration<double> by) { shift_ += by; }

int DeviceClock::LocalOffsetSeconds() const {
  if (localOffset_) return *localOffset_;
  // The zone is looked up at the shifted instant, so crossing a daylight-saving change can alter
  // the offset.
  std::time_t now = std::chrono::system_clock::to_time_t(UtcNow());
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff);
}

}  // namespace engine
