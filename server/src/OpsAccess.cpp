/*
 * Decides whether a request or a login form carries the operator's token, and builds the cookie
 * that stands in for the token afterwards. Both checks take the mutex, ask first whether the
 * client is locked out, and only then compare; a wrong token goes to Fail, which counts it in the
 * table both share. No sessions are kept: the cookie's digest is computed again from the current
 * token at each check, so changing the token ends every login.
 */
#include "OpsAccess.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace {

// The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
// sides.
bool SameText(std::string_view a, std::string_view b) {
  // The length may show; the content may not.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The value of cookie `name` in a Cookie field ("a=1; b=2").
std::string_view CookieOf(std::string_view field, std::string_view name) {
  // For "a=1; b=2" and name "b", the first round drops "a=1;", the second strips the space and
  // returns "2". The size test keeps the index of '=' within the pair. The result is a view into
  // `field`, empty also when the cookie is absent.
  while (!field.empty()) {
    size_t end = field.find(';');
    std::string_view pair = field.substr(0, end);
    while (pair.starts_with(' ')) pair.remove_prefix(1);
    if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=')
      return pair.substr(name.size() + 1);
    if (end == std::string_view::npos) break;
    field.remove_prefix(end + 1);
  }
  return {};
}

}  // namespace

std::string OpsAccess::CookieValue(std::string_view token) {
  static constexpr std::string_view kPurpose = "idle-trainer operations page session";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), token.data(), static_cast<int>(token.size()),
       reinterpret_cast<const unsigned char*>(kPurpose.data()), kPurpose.size(), digest, &length);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  // Two digits a byte, high half first: 0xAF becomes "af", and the 32 bytes of SHA-256 give 64
  // characters.
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

std::string OpsAccess::SessionCookie(std::string_view token, bool secure) {
  return std::string(kCookieName) + "=" + CookieValue(token) +
         "; Path=/ops; Max-Age=" + std::to_string(kCookieSeconds) + "; HttpOnly; SameSite=Strict" +
         (secure ? "; Secure" : "");
}

// The caller holds mutex_. The window runs from the first failure and later ones do not extend it;
// once it ends, the entry is dropped and counting starts afresh.
bool OpsAccess::Limited(std::string_view client) {
  auto found = failures_.find(client);
  if (found == failures_.end()) return false;
  if (Clock::now() - found->second.since >= std::chrono::seconds(kWindowSeconds)) {
    failures_.erase(found);
    return false;
  }
  return found->second.count >= kMaxFailures;
}

OpsAccess::Verdict OpsAccess::Fail(std::string_view client) {
  auto found = failures_.find(client);
  if (found == failures_.end()) {
    // Forget windows that ended, so that a scan from many addresses cannot grow the table without end.
    std::erase_if(failures_, [now = Clock::now()](const auto& entry) {
      return now - entry.second.since >= std::chrono::seconds(kWindowSeconds);
    });
    found = failures_.emplace(std::string(client), Failures{0, Clock::now()}).first;
  }
  // The fifth wrong token in a window still gets kWrong; the sixth try is stopped by Limited
  // before any comparison.
  return ++found->second.count > kMaxFailures ? Verdict::kLimited : Verdict::kWrong;
}

OpsAccess::Verdict OpsAccess::Check(std::string_view token, std::string_view client, std::string_view authorization,
                                    std::string_view cookie) {
  std::lock_guard lock(mutex_);
  if (Limited(client)) return Verdict::kLimited;
  constexpr std::string_view kBearer = "Bearer ";
  // A Bearer field settles the verdict alone: when its token is wrong, the cookie is not
  // consulted.
  if (authorization.starts_with(kBearer)) {
    if (SameText(authorization.substr(kBearer.size()), token)) return Verdict::kAllowed;
    return Fail(client);
  }
  std::string_view session = CookieOf(cookie, kCookieName);
  if (session.empty()) return Verdict::kMissing;
  // A stale cookie (the token changed) asks for a login again; it is no guess worth counting,
  // a keyed digest being out of reach of guessing.
  return SameText(session, CookieValue(token)) ? Verdict::kAllowed : Verdict::kMissing;
}

OpsAccess::Verdict OpsAccess::CheckLogin(std::string_view token, std::string_view client, std::string_view given) {
  std::lock_guard lock(mutex_);
  if (Limited(client)) return Verdict::kLimited;
  if (SameText(given, token)) return Verdict::kAllowed;
  return Fail(client);
}
