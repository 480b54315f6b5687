// HttpClientTransport: NetworkManager's transport in the game: the engine's HTTP client, polled
// once per frame by its pump, which is put into the current engine's scene on each send (so a
// client that outlives one engine is polled by the next).
#pragma once

#include <map>

#include "net/NetworkTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequestHandle.h"

class HttpClientTransport final : public NetworkTransport {
 public:
  explicit HttpClientTransport(http::HttpClientSettings settings = {});

  RequestId Send(http::HttpRequest request, http::HttpCompletion onComplete) override;
  void Abort(RequestId id) override;

  http::HttpClient& Client() { return client_; }

 private:
  // Drops the handles of requests that have ended (their handles read as not in flight).
  void Prune();

  http::HttpClient client_;
  std::map<RequestId, http::HttpRequestHandle> handles_;
};
