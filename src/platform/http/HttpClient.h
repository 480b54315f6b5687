// HttpClient: the engine's HTTP client. Requests run side by side without threads of our own
// and are advanced only by Poll, which never blocks: completions run on the main thread,
// inside the frame's poll, and never anywhere else (not from Send, nor from Abort). Poll once
// per frame, either through an HttpPump (see HttpPump.h) or from the frame driver.
//
// Every request ends exactly once: its completion gets a finished response (any status code),
// an error, a time-out, or Aborted. Main thread only; never destroy the client from one of its
// completions. Destroying it drops the requests still in flight without calling them back.
//
// Time-outs run on real time, not game time: while the game has no focus no frame polls, and a
// request whose time ran out meanwhile is reported by the first poll after. A poll costs about
// one request's work for each request that completes in it; the per-host limit caps those.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/engine/Object.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpRequestHandle.h"
#include "platform/http/HttpResponse.h"

namespace http {

class HttpPump;

// The global limits; the time-outs and the body limit are the defaults of requests that name none.
struct HttpClientSettings {
  // Open connections to one host:port at a time; further requests wait for a free one. 0: no limit.
  int maxConnectionsPerHost = 6;
  // 0: no limit.
  std::chrono::milliseconds requestTimeout = std::chrono::seconds(60);
  // 0: the transport's own default (300 s).
  std::chrono::milliseconds connectTimeout = std::chrono::seconds(20);
  // A response body beyond this ends the request as an Error, chunked or not.
  std::size_t maxBodyBytes = std::size_t{1} << 20;
};

// Takes the response by value, so that a handler may move the body out.
using HttpCompletion = std::function<void(HttpResponse)>;

class HttpClient {
 public:
  explicit HttpClient(HttpClientSettings settings = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // --- requests
  // Starts the request at the next poll; the completion runs in a later poll. Failures such as
  // a malformed URL are reported there too, never thrown here.
  HttpRequestHandle Send(HttpRequest request, HttpCompletion onComplete);
  // The completion is skipped when `owner` is destroyed before it would run.
  HttpRequestHandle Send(HttpRequest request, HttpCompletion onComplete, engine::Object* owner);
  HttpRequestHandle Send(HttpRequest request, HttpCompletion onComplete, std::weak_ptr<const void> owner);
  // Stops an in-flight request at once; its completion gets Aborted at the next poll. A request
  // already delivered, already aborted, or of another client is left alone.
  void Abort(const HttpRequestHandle& request);
  void AbortAll();
  // Requests sent and neither aborted nor delivered yet.
  int InFlightCount() const;

  // --- the frame's poll
  // Advances every transfer without waiting and runs the completions that are due; returns
  // how many ran. A completion may send and abort requests; a Poll from inside one does nothing.
  int Poll();

  // --- global limits (time-outs and body limit apply to requests sent afterwards)
  const HttpClientSettings& Settings() const;
  int MaxConnectionsPerHost() const { return Settings().maxConnectionsPerHost; }
  void SetMaxConnectionsPerHost(int connections);
  std::chrono::milliseconds RequestTimeout() const { return Settings().requestTimeout; }
  void SetRequestTimeout(std::chrono::milliseconds timeout);
  std::chrono::milliseconds ConnectTimeout() const { return Settings().connectTimeout; }
  void SetConnectTimeout(std::chrono::milliseconds timeout);
  std::size_t MaxBodyBytes() const { return Settings().maxBodyBytes; }
  void SetMaxBodyBytes(std::size_t bytes);

 private:
  friend class HttpPump;
  class Impl;

  HttpRequestHandle Start(HttpRequest request, HttpCompletion onComplete, std::function<bool()> ownerAlive);
  // The pump that polls this client, if any; the client and its pump forget each other when
  // either goes away first.
  HttpPump* Pump() const;
  void SetPump(HttpPump* pump);

  std::unique_ptr<Impl> impl_;
};

}  // namespace http
