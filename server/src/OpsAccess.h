// OpsAccess: who may read the operations page. The operator's token (settings: ops_token)
// comes as "Authorization: Bearer TOKEN" or, after one login through the page's form, as a
// cookie holding a digest keyed by the token (the token itself is never stored in the
// browser). Comparisons take constant time. Wrong tokens are counted per client address: past
// kMaxFailures in kWindowSeconds that address is refused, right token or not, until the window
// ends. Thread-safe.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

class OpsAccess {
 public:
  static constexpr int kMaxFailures = 5;
  static constexpr int kWindowSeconds = 60;
  static constexpr int kCookieSeconds = 12 * 3600;
  static constexpr std::string_view kCookieName = "it_ops";

  enum class Verdict { kAllowed, kMissing, kWrong, kLimited };

  // The verdict of a request with these fields, against `token` (not empty).
  Verdict Check(std::string_view token, std::string_view client, std::string_view authorization,
                std::string_view cookie);
  // The verdict of a login form's token; a wrong one counts as a failure of `client`.
  Verdict CheckLogin(std::string_view token, std::string_view client, std::string_view given);

  // The Set-Cookie value after a login; `secure` adds Secure (see TrainerServer's routes).
  static std::string SessionCookie(std::string_view token, bool secure);

 private:
  using Clock = std::chrono::steady_clock;
  struct Failures {
    int count = 0;
    Clock::time_point since;
  };

  bool Limited(std::string_view client);
  Verdict Fail(std::string_view client);
  static std::string CookieValue(std::string_view token);

  std::mutex mutex_;
  std::map<std::string, Failures, std::less<>> failures_;
};
