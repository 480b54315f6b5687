/*
 * Answers questions about country, standard time zone and device from process settings,
 * environment variables and system calls, and passes copied text to an installed hook. The
 * configured country and the hook share one mutex-guarded object, while the locale's country is
 * derived afresh from the environment on each call. Vibration requests end in the log.
 */
#include "platform/sdk/NativeHelper.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "platform/engine/Log.h"

namespace sdk {

namespace {

struct Settings {
  std::mutex mutex;
  std::string country;
  NativeHelper::ClipboardHook clipboard;
};

// Built on the first call, so setters and getters reach the same object whichever runs first.
Settings& TheSettings() {
  static Settings settings;
  return settings;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

std::string NativeHelper::RealGetCountry() {
  Settings& settings = TheSettings();
  std::lock_guard lock(settings.mutex);
  return settings.country;
}

std::string NativeHelper::getCountry() {
  // LC_ALL overrides every category when set and non-empty; LANG is the fallback.
  std::string locale = Environment("LC_ALL");
  if (locale.empty()) locale = Environment("LANG");
  return CountryOfLocale(locale);
}

void NativeHelper::SetCountrySetting(std::string country) {
  Settings& settings = TheSettings();
  std::lock_guard lock(settings.mutex);
  settings.country = std::move(country);
}

std::string NativeHelper::CountryOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return {};
  std::string_view territory = locale.substr(underscore + 1);
  // Without a codeset or modifier the search gives npos and the whole rest is kept; "fr_CA.UTF-8"
  // leaves "CA.UTF-8" here, then "CA".
  territory = territory.substr(0, territory.find_first_of(".@"));
  std::string country;
  for (char c : territory) {
    // One non-letter rejects the whole territory, so "es_419" gives an empty string. The cast
    // matters because isalpha is undefined for negative char values.
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    country += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return country;
}

// Integer division drops the fraction: 19800 s (+5:30) gives 5 and -12600 s (-3:30) gives -3.
int NativeHelper::getZone() { return static_cast<int>(StandardUtcOffsetSeconds() / 3600); }

long NativeHelper::StandardUtcOffsetSeconds() {
  // `timezone` is the standard offset west of UTC, whatever daylight saving does today.
  tzset();
  return -::timezone;
}

void NativeHelper::CopyTextToClipboard(std::string_view words) {
  ClipboardHook hook;
  {
    Settings& settings = TheSettings();
    std::lock_guard lock(settings.mutex);
    // The hook is copied under the lock but called after it is released, so a hook that calls
    // SetClipboardHook does not deadlock on the non-recursive mutex.
    hook = settings.clipboard;
  }
  if (!hook) {
    engine::Log::Warning("NativeHelper: no clipboard; dropped ", words.size(), " bytes");
    return;
  }
  hook(words);
}

void NativeHelper::SetClipboardHook(ClipboardHook hook) {
  Settings& settings = TheSettings();
  std::lock_guard lock(settings.mutex);
  settings.clipboard = std::move(hook);
}

void NativeHelper::openShake(int time) { engine::Log::Info("NativeHelper: vibrate for ", time, " ms"); }

void NativeHelper::closeShake() { engine::Log::Info("NativeHelper: vibration stopped"); }

std::string NativeHelper::OperatingSystem() {
  utsname name{};
  if (uname(&name) != 0) return {};
  return std::string(name.sysname) + " " + name.release;
}

std::string NativeHelper::DeviceModel() {
  utsname name{};
  if (uname(&name) != 0) return {};
  return name.machine;
}

std::string NativeHelper::DeviceName() {
  // Zero-filled, with the last byte withheld from gethostname, so even a cut-off name ends in a
  // null.
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) return {};
  return host;
}

}  // namespace sdk
