// HttpRequestHandle: a weak reference to one request sent through an HttpClient. It goes empty
// once the request's completion has run, the request was aborted, or the client is gone; an
// empty handle reads as not in flight and Abort on it does nothing.
#pragma once

#include <cstdint>
#include <memory>

namespace http {

class HttpClient;

namespace detail {
// The part of a request that handles may see; the client owns it and drops it on delivery.
struct RequestTicket {
  HttpClient* client = nullptr;
  uint64_t id = 0;
  bool inFlight = true;
};
}  // namespace detail

class HttpRequestHandle {
 public:
  HttpRequestHandle() = default;

  // Unique per client for its life, starting at 1; 0 for a handle that never named a request.
  uint64_t Id() const { return id_; }
  // Sent, not aborted, and its completion has not run yet.
  bool IsInFlight() const;
  // Same as HttpClient::Abort on this request.
  void Abort() const;

 private:
  friend class HttpClient;
  explicit HttpRequestHandle(const std::shared_ptr<detail::RequestTicket>& ticket) : ticket_(ticket), id_(ticket->id) {}

  std::weak_ptr<detail::RequestTicket> ticket_;
  uint64_t id_ = 0;
};

}  // namespace http
