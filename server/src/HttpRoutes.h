// HttpRoutes: trainer-server's one table of routes (method, path, handler). The same table routes
// a request and decides its refusals: no route is a 404, a route of another method a 405 (with
// Allow), a body on a GET a 400, each before any of the body is read. A handler returns the JSON
// text of a 200 or throws ApiError; a storage failure becomes a 503, anything else a 500.
// Read-only once built (thread-safe); handlers run on the I/O threads or, where they may wait on
// the database, on the worker pool.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "HttpMetrics.h"
#include "ServerLog.h"

// What a handler may read of its request.
struct HttpCall {
  std::string_view pathTail;  // of a prefix route: the decoded rest of the path
  std::string_view body;
  std::string_view authorization;
  std::string_view client;  // the client's address (see TrustedProxies)
  std::string_view query;   // the request target's query, as sent (not decoded)
  std::string_view cookie;  // the Cookie field
};

struct HttpReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;  // besides the usual ones
};

class HttpRoutes {
 public:
  using Handler = std::function<std::string(const HttpCall&)>;
  // The rest of a reply that waited: returns the JSON text of a 200 or throws, as a Handler does.
  using Finish = std::function<std::string()>;
  // How a later handler ends, from any thread: `prepare` once the reply can be made, though not
  // yet sent (its change committed, not yet durable), then `release` once it may be sent (null),
  // or with the failure whose reply goes instead (prepared or not).
  struct Later {
    std::function<void(Finish)> prepare;
    std::function<void(std::exception_ptr)> release;
  };
  // A handler that does not wait on the database: it ends by `later`, or throws before using it.
  // What it reads of the call must be copied before it returns.
  using LaterHandler = std::function<void(const HttpCall&, Later later)>;
  // A handler that makes the whole reply (status, type, headers), for pages rather than JSON.
  using ReplyHandler = std::function<HttpReply(const HttpCall&)>;

  struct Route {
    std::string method;
    std::string path;  // exact, or with `prefix` the path up to a one-segment tail ("/geo/")
    bool prefix = false;
    bool waits = false;  // waits on the database: runs on the worker pool, off the I/O threads
    std::string contentType = "application/json";
    Handler handler{};
    LaterHandler later{};         // instead of handler
    ReplyHandler replyHandler{};  // when set, instead of `handler`
  };

  // The route of a request, or its refusal.
  struct Match {
    const Route* route = nullptr;
    std::string_view tail;
    HttpReply refusal;  // when route is null
  };

  explicit HttpRoutes(const ServerLog& log) : log_(log) {}

  void Add(Route route) { routes_.push_back(std::move(route)); }
  // `path` is decoded; `hasBody` tells whether the request announces one.
  Match Find(std::string_view method, std::string_view path, bool hasBody) const;
  // Runs the route's handler, turning its failures into their replies.
  HttpReply Run(const Route& route, const HttpCall& call) const;
  // Starts the route's later handler. `post` gets, from any thread, the steps of the reply (its
  // making, then its sending), which it must run in order where the reply's work belongs (one
  // connection's strand: the steps share a state); the last step calls `send` with the reply,
  // failures turned into their replies.
  void RunLater(const Route& route, const HttpCall& call, std::function<void(std::function<void()>)> post,
                std::function<void(HttpReply)> send) const;

  // The error object {"code", "message"} of a refusal.
  static HttpReply Refusal(int status, std::string_view message);
  static std::string_view CodeOfStatus(int status);

  const std::vector<Route>& Routes() const { return routes_; }
  int IndexOf(const Route& route) const { return static_cast<int>(&route - routes_.data()); }
  // The requests answered, counted by the sessions.
  HttpMetrics& Metrics() const { return metrics_; }

 private:
  // The reply `make` gives, or the refusal of what it threw: a refusal's error object, a storage
  // failure's 503, anything else a 500 (logged; the client sees no detail).
  HttpReply Guarded(const std::function<HttpReply()>& make) const;
  static HttpReply JsonReply(const Route& route, std::string body);

  const ServerLog& log_;
  std::vector<Route> routes_;
  mutable HttpMetrics metrics_;
};
