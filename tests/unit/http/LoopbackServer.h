// The peer of the HTTP client tests: a real HTTP server on a free 127.0.0.1 port, serving a
// fixed set of routes from its own threads for the life of the test, and a poll loop bounded in
// real time. Routes:
//   GET  /echo?...        "GET /echo <query>", header X-Trainer: strong
//   POST /echo            the body back; the request's Content-Type, Authorization and Expect
//                         headers as X-Seen-Content-Type, X-Seen-Authorization, X-Seen-Expect
//   GET  /status/500      500 with the server's JSON error object
//   GET  /chunked/N       N bytes sent chunked; N = 0 never ends (until the client leaves)
//   GET  /fixed/N         N bytes with a Content-Length
//   GET  /slow            holds the response until Release() (or the server's end)
//   GET  /busy            answers after 100 ms, counting how many it served at once
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/http/HttpClient.h"

// The packaged server library is compiled; its pkg-config flags say it is linked in.
#if defined(CPPHTTPLIB_OPENSSL_SUPPORT)
#include <httplib.h>
#define IT_HTTP_PEER_LINKED 1
#endif

namespace httptest {

using namespace std::chrono_literals;

#ifdef IT_HTTP_PEER_LINKED
class LoopbackServer {
 public:
  LoopbackServer() {
    // A held or kept-alive connection occupies a worker; leave room for the widest test.
    server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
    server_.set_keep_alive_timeout(1);
    // Headers and body go out in separate writes; without this a reused connection waits on a delayed ACK.
    server_.set_tcp_nodelay(true);
    AddRoutes();
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  }
  ~LoopbackServer() {
    Release();
    server_.stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Lets every held /slow response go.
  void Release() { released_ = true; }
  int SlowRequestsSeen() const { return slowSeen_; }
  int BusyRequestsAtOnce() const { return busyPeak_; }

 private:
  void AddRoutes() {
    server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      std::string query;
      for (const auto& [key, value] : req.params) query += key + "=" + value;
      res.set_header("X-Trainer", "strong");
      res.set_content("GET /echo " + query, "text/plain");
    });
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_header("X-Seen-Content-Type", req.get_header_value("Content-Type"));
      res.set_header("X-Seen-Authorization", req.get_header_value("Authorization"));
      res.set_header("X-Seen-Expect", req.get_header_value("Expect"));
      res.set_content(req.body, "application/octet-stream");
    });
    server_.Get("/status/500", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content(R"({"code":"E500","message":"server fell over"})", "application/json");
    });
    server_.Get(R"(/chunked/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      // An endless body still stops somewhere, should the client fail to cut it.
      size_t total = std::stoul(req.matches[1]);
      size_t end = total ? total : size_t{256} << 20;
      auto provide = [this, end](size_t offset, httplib::DataSink& sink) {
        if (offset >= end || released_) {
          sink.done();
          return true;
        }
        std::string chunk(std::min<size_t>(16 * 1024, end - offset), 'x');
        return sink.write(chunk.data(), chunk.size());
      };
      res.set_chunked_content_provider("application/octet-stream", provide);
    });
    server_.Get(R"(/fixed/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      ++slowSeen_;
      auto deadline = std::chrono::steady_clock::now() + 10s;
      while (!released_ && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
      res.set_content("late", "text/plain");
    });
    server_.Get("/busy", [this](const httplib::Request&, httplib::Response& res) {
      int now = ++busyNow_;
      int peak = busyPeak_;
      while (now > peak && !busyPeak_.compare_exchange_weak(peak, now)) continue;
      std::this_thread::sleep_for(100ms);
      --busyNow_;
      res.set_content("done", "text/plain");
    });
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> released_{false};
  std::atomic<int> slowSeen_{0};
  std::atomic<int> busyNow_{0};
  std::atomic<int> busyPeak_{0};
};
#else
// Without the server library the tests fail one by one with the reason, rather than the whole
// test binary failing to link.
class LoopbackServer {
 public:
  LoopbackServer() {
    throw std::runtime_error("the HTTP tests need their peer server: link the test binary to PkgConfig::CPP_HTTPLIB");
  }
  std::string Url(const std::string&) const { return {}; }
  void Release() {}
  int SlowRequestsSeen() const { return 0; }
  int BusyRequestsAtOnce() const { return 0; }
};
#endif

// Polls (one "frame" per call, 1 ms apart) until `done` holds or `limit` of real time passed.
inline bool PollUntil(http::HttpClient& client, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = 10s) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    client.Poll();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Polls for `duration` of real time, for checks that something does not happen.
inline void PollFor(http::HttpClient& client, std::chrono::milliseconds duration) {
  PollUntil(
      client, [] { return false; }, duration);
}

}  // namespace httptest
