// NetworkTransport: the way out of NetworkManager. The game sends through the engine's HTTP
// client (HttpClientTransport); tests put a scripted transport in its place to produce the
// failures a real peer will not (a connection time-out, a reply cut short).
//
// Contract of every transport: a completion never runs inside Send or Abort, only later on the
// main thread; every sent request completes exactly once (Aborted after an Abort), unless the
// transport itself is destroyed first, which drops its completions.
#pragma once

#include <cstdint>

#include "platform/http/HttpClient.h"

class NetworkTransport {
 public:
  using RequestId = uint64_t;

  virtual ~NetworkTransport() = default;

  // Never 0.
  virtual RequestId Send(http::HttpRequest request, http::HttpCompletion onComplete) = 0;
  // A request already delivered, or unknown, is left alone.
  virtual void Abort(RequestId id) = 0;
};
