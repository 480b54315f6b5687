// TimeUtils: the game's time base and its duration labels. "Now" is whole UTC seconds since
// 1970 read from the device clock of the running engine (the machine's clock when no engine
// runs); event reports carry the device's local wall-clock time in milliseconds.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace TimeUtils {

inline constexpr std::chrono::system_clock::time_point Epoch{};  // 1970-01-01 00:00:00 UTC
inline constexpr int Hour_To_Second = 3600;
inline constexpr int Day_To_Second = 86400;

// --- clocks
// Device UTC time in whole seconds since Epoch, truncated toward zero.
int64_t GetCurrentUTSeconds();
// Device local time (UTC plus the device's UTC offset) in milliseconds since Epoch, truncated.
// Local despite the name: the event reports have always carried the device's wall-clock time.
int64_t GetCurrentUTCMilliSeconds();

// --- duration labels (durations in seconds, rounded to whole milliseconds first;
// hours are total hours, so a day and an hour is 25; numbers have at least two digits)
// "HH:MM:SS", or "HHh MMm SSs" with words. A negative duration shows as zero.
std::string GetTimeHour(double time, bool isHadWords);
// "MM:SS" below one hour, else "HH:MM:SS". A negative duration shows as zero.
std::string GetTimeByTwoDisplay(double time);

}  // namespace TimeUtils
