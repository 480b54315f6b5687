// HttpResponse: how a request ended, handed to its completion. Only `Finished` means an HTTP
// response arrived whole; its status may still be an error status (a 500 is finished, and it is
// the caller's parser that rejects it).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/http/HttpRequest.h"

namespace http {

enum class HttpRequestState {
  Finished,            // a complete response, whatever its status code
  Error,               // transport failure, bad URL, or a body over the limit
  Aborted,             // ended by Abort or AbortAll
  ConnectionTimedOut,  // the time-out struck before a connection was established
  TimedOut,            // the time-out struck after connecting
};

// The member's name ("Finished", "TimedOut", ...), for logs.
std::string_view ToString(HttpRequestState state);

struct HttpResponse {
  HttpRequestState state = HttpRequestState::Error;
  // 0 when no status line arrived.
  int statusCode = 0;
  // The bytes received; partial (at most the body limit) for a state other than Finished.
  std::string body{};
  // Of the final response (after redirects), in arrival order.
  HttpHeaders headers{};
  // Why the request did not finish; empty for Finished.
  std::string errorMessage{};

  // Finished with a 2xx status.
  bool IsHttpSuccess() const;
  // The first header of that name, compared without regard to case.
  std::optional<std::string> Header(std::string_view name) const;
};

}  // namespace http
