/*
 * Matches requests against the route table, runs the handler and turns what it throws into an
 * error reply. Find gives either a route or a refusal; Run returns the reply itself, while
 * RunLater hands the handler two callbacks whose work goes through post, so that making and
 * sending the reply happen as ordered steps. Matches point into the table, so no route may be
 * added while one is in use.
 */
#include "HttpRoutes.h"

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "ApiError.h"
#include "StoreError.h"

namespace {

// A prefix route takes exactly one more segment, not empty: "/geo/" matches "/geo/x" with the tail
// "x", but neither "/geo/" nor "/geo/x/y".
bool PathMatches(const HttpRoutes::Route& route, std::string_view path, std::string_view& tail) {
  if (!route.prefix) return path == route.path;
  if (!path.starts_with(route.path) || path.size() == route.path.size()) return false;
  tail = path.substr(route.path.size());
  return tail.find('/') == std::string_view::npos;
}

}  // namespace

std::string_view HttpRoutes::CodeOfStatus(int status) {
  switch (status) {
    case 400: return "bad_request";
    case 401: return "unauthorized";
    case 404: return "not_found";
    case 405: return "method_not_allowed";
    case 408: return "request_timeout";
    case 413: return "payload_too_large";
    case 414: return "uri_too_long";
    case 431: return "header_too_large";
    case 503: return "storage_unavailable";
    default: return status >= 500 ? "internal_error" : "http_error";
  }
}

HttpReply HttpRoutes::Refusal(int status, std::string_view message) {
  HttpReply reply;
  reply.status = status;
  // This dump throws on a message that is not UTF-8, so raw client text must not be passed in
  // here.
  reply.body = nlohmann::json{{"code", CodeOfStatus(status)}, {"message", message}}.dump();
  return reply;
}

HttpRoutes::Match HttpRoutes::Find(std::string_view method, std::string_view path, bool hasBody) const {
  Match match;
  const Route* other = nullptr;  // a route of this path for another method
  for (const Route& route : routes_) {
    std::string_view tail;
    if (!PathMatches(route, path, tail)) continue;
    if (route.method == method || (route.method == "GET" && method == "HEAD")) {
      match.route = &route;
      match.tail = tail;
      break;
    }
    // The search goes on, since a later route may take this path with the right method; otherwise
    // the last one met is named in Allow.
    other = &route;
  }
  if (!match.route && other) {
    match.refusal = Refusal(405, "this route takes " + other->method);
    match.refusal.headers.emplace_back("Allow", other->method);
  } else if (!match.route) {
    match.refusal = Refusal(404, "no such route");
  } else if (match.route->method == "GET" && hasBody) {
    // HEAD lands here too, as it matches GET routes.
    match.route = nullptr;
    match.refusal = Refusal(400, "a GET request carries no body");
  }
  return match;
}

HttpReply HttpRoutes::Run(const Route& route, const HttpCall& call) const {
  return Guarded([&] { return route.replyHandler ? route.replyHandler(call) : JsonReply(route, route.handler(call)); });
}

void HttpRoutes::RunLater(const Route& route, const HttpCall& call, std::function<void(std::function<void()>)> post,
                          std::function<void(HttpReply)> send) const {
  auto fail = [this](std::exception_ptr failure) {
    return Guarded([&]() -> HttpReply { std::rethrow_exception(failure); });
  };
  auto prepared = std::make_shared<std::optional<HttpReply>>();  // touched by the steps alone
  Later later{[this, &route, post, prepared](Finish finish) {
                post([this, &route, prepared, finish = std::move(finish)] {
                  // A refusal or other standard exception from finish becomes an error reply kept
                  // here, which a release without failure then sends.
                  prepared->emplace(Guarded([&] { return JsonReply(route, finish()); }));
                });
              },
              [post, send, prepared, fail](std::exception_ptr failure) {
                post([send, prepared, fail, failure] {
                  // A failure wins even over a prepared reply, which was made before the outcome
                  // was known.
                  if (failure || !*prepared) return send(fail(failure));
                  send(std::move(**prepared));
                });
              }};
  try {
    route.later(call, std::move(later));
  } catch (...) {
    // The exception is captured now because the step may run after this catch block has ended.
    post([send, fail, failure = std::current_exception()] { send(fail(failure)); });
  }
}

HttpReply HttpRoutes::JsonReply(const Route& route, std::string body) {
  HttpReply reply;
  reply.body = std::move(body);
  reply.contentType = route.contentType;
  return reply;
}

HttpReply HttpRoutes::Guarded(const std::function<HttpReply()>& make) const {
  try {
    return make();
  } catch (const ApiError& error) {
    // The message may quote the client's text: bytes that are not UTF-8 are replaced, not thrown on.
    HttpReply reply;
    reply.status = error.Status();
    nlohmann::json body{{"code", error.Code()}, {"message", error.what()}};
    reply.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // HTTP requires a challenge with a 401.
    if (error.Status() == 401) reply.headers.emplace_back("WWW-Authenticate", "Bearer");
    return reply;
  } catch (const StoreError& error) {
    log_.Info(std::string("storage failed: ") + error.what());
    return Refusal(503, "the server cannot store this now; try again");
  } catch (const std::exception& error) {
    log_.Info(std::string("request failed: ") + error.what());
    return Refusal(500, "the server failed to answer");
  }
}
