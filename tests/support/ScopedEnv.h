// Environment settings for one test: set (or, with null, removed) now, the old value put back
// when the object goes. ScopedTimeZone also makes the C library read TZ again.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testsupport {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) : tz_("TZ", zone) { tzset(); }

 private:
  // Members go in reverse order: TZ is put back first, then read again.
  struct Reload {
    ~Reload() { tzset(); }
  } reload_;
  ScopedEnv tz_;
};

}  // namespace testsupport
