/*
 * Sends requests through the HTTP client and keeps their handles by id, so that Abort can find one
 * later. Finished handles are dropped at the next Send, not on completion.
 */
#include "net/HttpClientTransport.h"

#include <iterator>

#include "platform/engine/Engine.h"
#include "platform/http/HttpPump.h"

HttpClientTransport::HttpClientTransport(http::HttpClientSettings settings) : client_(settings) {}

NetworkTransport::RequestId HttpClientTransport::Send(http::HttpRequest request, http::HttpCompletion onComplete) {
  // Without a running engine the pump is not installed.
  if (engine::Engine::TryCurrent()) http::HttpPump::Install(client_);
  Prune();
  http::HttpRequestHandle handle = client_.Send(std::move(request), std::move(onComplete));
  handles_[handle.Id()] = handle;
  return handle.Id();
}

void HttpClientTransport::Abort(RequestId id) {
  auto it = handles_.find(id);
  // An id already pruned or aborted is ignored.
  if (it == handles_.end()) return;
  client_.Abort(it->second);
  handles_.erase(it);
}

void HttpClientTransport::Prune() {
  // erase returns the following iterator, which keeps the loop valid while removing.
  for (auto it = handles_.begin(); it != handles_.end();)
    it = it->second.IsInFlight() ? std::next(it) : handles_.erase(it);
}
