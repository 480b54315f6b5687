// NativeHelper: the stand-in for the application's own native helper on the phone: the device's
// country, its standard time zone, the clipboard and vibration. The country comes from a setting
// (the executable's --country) or the locale (LC_ALL, then LANG); the zone from the process's
// time-zone rules (TZ); the clipboard goes through a hook the executable sets (it owns SDL);
// vibration is only logged. Also the few device facts a phone reports (OS, model, name).
// Main thread; the static faces mirror the native class's static calls.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sdk {

class NativeHelper {
 public:
  using ClipboardHook = std::function<void(std::string_view text)>;

  // --- country
  // The configured country exactly as given (case included); empty when none is configured.
  static std::string RealGetCountry();
  // The territory of the locale ("fr_CA.UTF-8" gives "CA"); empty for "C", "POSIX" or none.
  static std::string getCountry();
  // What RealGetCountry answers from now on; empty: no setting.
  static void SetCountrySetting(std::string country);
  // The territory part of a locale name, upper case; empty when it names none.
  static std::string CountryOfLocale(std::string_view locale);

  // --- time zone
  // Whole hours of the standard (non-daylight) UTC offset, the fraction dropped toward zero.
  static int getZone();
  // The standard UTC offset in seconds, east positive; re-reads the TZ rules on each call.
  static long StandardUtcOffsetSeconds();

  // --- clipboard and vibration
  // Hands the text to the clipboard hook; without one the text is dropped (and logged).
  static void CopyTextToClipboard(std::string_view words);
  static void SetClipboardHook(ClipboardHook hook);
  static void openShake(int time);
  static void closeShake();

  // --- device facts
  // Kernel name and release ("Linux 6.1.0").
  static std::string OperatingSystem();
  // The machine's hardware name ("x86_64").
  static std::string DeviceModel();
  // The machine's host name.
  static std::string DeviceName();
};

}  // namespace sdk
