/*
 * Answers the operations page, its login and the metrics text for an operator who holds the
 * configured token. AddTo must run first: it registers the handlers and stores the routes pointer
 * through which Page and Metrics pass on the counters. Each handler reads the token from the
 * current config anew and answers 404 while it is empty. Page and Metrics then ask Refusal, which
 * turns the verdict of access_ into a reply or nothing, and touch the store only after nothing
 * came back.
 */
#include "OpsRoutes.h"

#include "OpsMetricsText.h"
#include "OpsPage.h"
#include "OpsRange.h"
#include "ServerText.h"

namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";

HttpReply Html(int status, std::string body) {
  HttpReply reply;
  reply.status = status;
  reply.body = std::move(body);
  reply.contentType = kHtml;
  // The page is the operator's alone: never kept by a cache, never framed by another site.
  reply.headers = {{"Cache-Control", "no-store"},
                   {"X-Frame-Options", "DENY"},
                   {"Content-Security-Policy",
                    "default-src 'none'; style-src 'unsafe-inline'; img-src 'self'; form-action 'self'; "
                    "frame-ancestors 'none'"}};
  return reply;
}

HttpReply TooManyTries() {
  HttpReply reply = Html(429, OpsPage::Message("Too many tries", "Too many wrong tokens; wait a minute."));
  reply.headers.emplace_back("Retry-After", std::to_string(OpsAccess::kWindowSeconds));
  return reply;
}

HttpReply NotFound() { return HttpRoutes::Refusal(404, "no such route"); }

// The value of `name` in a form body (application/x-www-form-urlencoded).
std::optional<std::string> FormField(std::string_view body, std::string_view name) {
  while (!body.empty()) {
    size_t end = body.find('&');
    std::string_view pair = body.substr(0, end);
    // The '=' required right after the name keeps a longer name such as token2 from matching
    // token.
    if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=') {
      std::string value(pair.substr(name.size() + 1));
      // Must come before the percent decoding: a real plus in a token arrives as %2B and would
      // otherwise be turned into a space too.
      for (char& c : value)
        if (c == '+') c = ' ';
      return ServerText::PercentDecode(value);
    }
    if (end == std::string_view::npos) break;
    body.remove_prefix(end + 1);
  }
  return std::nullopt;
}

bool IsLoopback(std::string_view address) { return address.starts_with("127.") || address == "::1"; }

}  // namespace

OpsRoutes::OpsRoutes(TrainerStore& store, ConfigWatcher& config, std::function<int64_t()> clock)
    : store_(store), config_(config), clock_(std::move(clock)) {}

void OpsRoutes::AddTo(HttpRoutes& routes) {
  routes_ = &routes;
  using Route = HttpRoutes::Route;
  // The handlers capture this, so the object has to outlive the routes that hold them.
  routes.Add(Route{.method = "GET", .path = "/ops", .waits = true, .replyHandler = [this](const HttpCall& call) {
                     return Page(call);
                   }});
  routes.Add(
      Route{.method = "POST", .path = "/ops/login", .waits = false, .replyHandler = [this](const HttpCall& call) {
              return Login(call);
            }});
  routes.Add(
      Route{.method = "GET", .path = "/ops/metrics", .waits = true, .replyHandler = [this](const HttpCall& call) {
              return Metrics(call);
            }});
}

// The steady clock does not follow changes of the system time, so the uptime cannot run backwards.
int64_t OpsRoutes::UptimeSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_).count();
}

std::optional<HttpReply> OpsRoutes::Refusal(const HttpCall& call, const std::string& token) {
  switch (access_.Check(token, call.client, call.authorization, call.cookie)) {
    case OpsAccess::Verdict::kAllowed: return std::nullopt;
    case OpsAccess::Verdict::kLimited: return TooManyTries();
    case OpsAccess::Verdict::kWrong: {
      HttpReply reply = Html(401, OpsPage::LoginForm("That token is not the operator's."));
      reply.headers.emplace_back("WWW-Authenticate", "Bearer");
      return reply;
    }
    case OpsAccess::Verdict::kMissing: break;
  }
  // The missing case gets the form without a message; the WWW-Authenticate header tells clients
  // that do not use the form which scheme to send.
  HttpReply reply = Html(401, OpsPage::LoginForm(""));
  reply.headers.emplace_back("WWW-Authenticate", "Bearer");
  return reply;
}

HttpReply OpsRoutes::Page(const HttpCall& call) {
  std::string token = config_.Current()->ops_token;
  if (token.empty()) return NotFound();
  if (std::optional<HttpReply> refusal = Refusal(call, token)) return std::move(*refusal);
  int64_t now = clock_();
  std::optional<OpsRange> range = OpsRange::FromQuery(call.query, now);
  if (!range)
    return Html(400, OpsPage::Message("No such range", "Give from and to as YYYY-MM-DD, at most " +
                                                           std::to_string(OpsRange::kMaxDays) + " days apart."));
  // The same now goes into the range and into the store, so both agree on which day is today even
  // around midnight.
  OpsFigures figures = store_.ReadOpsFiguresAt(range->FromMilliseconds(), range->ToMilliseconds(), now);
  return Html(200, OpsPage::Render(figures, *range, {UptimeSeconds(), routes_}));
}

HttpReply OpsRoutes::Login(const HttpCall& call) {
  std::string token = config_.Current()->ops_token;
  if (token.empty()) return NotFound();
  std::optional<std::string> given = FormField(call.body, "token");
  // A missing field is checked as an empty token; every verdict but allowed and limited shows the
  // form again with 401.
  switch (access_.CheckLogin(token, call.client, given.value_or(""))) {
    case OpsAccess::Verdict::kAllowed: break;
    case OpsAccess::Verdict::kLimited: return TooManyTries();
    default: return Html(401, OpsPage::LoginForm("That token is not the operator's."));
  }
  // 303 makes the browser fetch /ops with GET instead of repeating the POST.
  HttpReply reply = Html(303, OpsPage::Message("Signed in", "On to the page."));
  reply.headers.emplace_back("Location", "/ops");
  // Secure everywhere but a browser on this machine: a browser drops a Secure cookie sent over
  // plain HTTP, and off loopback the token belongs behind HTTPS anyway.
  reply.headers.emplace_back("Set-Cookie", OpsAccess::SessionCookie(token, !IsLoopback(call.client)));
  return reply;
}

HttpReply OpsRoutes::Metrics(const HttpCall& call) {
  std::string token = config_.Current()->ops_token;
  if (token.empty()) return NotFound();
  // Keeps the status and headers that Refusal chose, such as Retry-After on 429, and swaps the
  // HTML for one plain line, since a scraper has no use for a form.
  if (std::optional<HttpReply> refusal = Refusal(call, token)) {
    refusal->contentType = "text/plain; charset=utf-8";
    refusal->body = "operator token required\n";
    return std::move(*refusal);
  }
  HttpReply reply;
  reply.body = OpsMetricsText(*routes_, UptimeSeconds(), store_.DatabaseBytes());
  reply.contentType = "text/plain; version=0.0.4; charset=utf-8";
  return reply;
}
