// OpsRoutes: the operations page's routes: GET /ops (the page, or the login form), POST
// /ops/login (the form: sets the session cookie, then back to the page) and GET /ops/metrics
// (Prometheus text). All of them are 404 while the settings hold no ops_token, so that a
// server without one shows nothing of them. The token is only read from a header or a body,
// never from the query (which would put it in logs and histories). Thread-safe.
#pragma once

#include <chrono>
#include <functional>

#include "ConfigWatcher.h"
#include "HttpRoutes.h"
#include "OpsAccess.h"
#include "TrainerStore.h"

class OpsRoutes {
 public:
  OpsRoutes(TrainerStore& store, ConfigWatcher& config, std::function<int64_t()> clock);

  // Adds the routes to `routes`, whose counters the page shows.
  void AddTo(HttpRoutes& routes);

 private:
  // The reply for a request that may not see the page, or nothing when it may.
  std::optional<HttpReply> Refusal(const HttpCall& call, const std::string& token);
  HttpReply Page(const HttpCall& call);
  HttpReply Login(const HttpCall& call);
  HttpReply Metrics(const HttpCall& call);
  int64_t UptimeSeconds() const;

  TrainerStore& store_;
  ConfigWatcher& config_;
  std::function<int64_t()> clock_;
  const HttpRoutes* routes_ = nullptr;
  OpsAccess access_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};
