// TrainerServer: trainer-server's HTTP face on one listening socket: the game's endpoints, the
// geolocation endpoint and /healthz. The HTTP library serves one connection per worker thread, so
// the pool size is the number of connections served at once; reads and idle keep-alive waits are
// bounded so that slow or silent clients give their worker back, bodies are capped while they
// arrive (chunked ones too), and every request gets one log line.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "ConfigWatcher.h"
#include "ReportRetention.h"
#include "ServerLog.h"
#include "TrainerApi.h"
#include "TrainerStore.h"

namespace httplib {
class Server;
}

struct TrainerServerOptions {
  std::string host = "127.0.0.1";
  int port = 8765;                 // 0: any free port, see TrainerServer::Port()
  std::filesystem::path database;  // the SQLite file, created when missing, or a PostgreSQL URI
  std::filesystem::path config;    // the operator's settings; empty: the built-in ones
  size_t threads = 64;             // worker pool: connections served at the same time
  bool benchRoute = false;         // GET /bench/fixed, the library's plainest reply (load ceiling)
  int logFd = 2;
  bool logRequests = true;
  std::function<int64_t()> clock;  // UTC milliseconds; empty: the system clock
};

class TrainerServer {
 public:
  // The address cannot be listened on.
  class StartError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // Bounds of the HTTP library's waits, per connection.
  static constexpr int kReadTimeoutSeconds = 3;  // between two reads of one request
  static constexpr int kWriteTimeoutSeconds = 3;
  static constexpr int kKeepAliveSeconds = 2;     // an idle connection waiting for its next request
  static constexpr int kKeepAliveRequests = 100;  // then the connection is closed, and its worker freed
  static constexpr int kListenBacklog = 1024;

  // Opens the store and reads the settings (StoreError, TrainerStore::SchemaError,
  // ServerConfig::FormatError).
  explicit TrainerServer(TrainerServerOptions options);
  ~TrainerServer();
  TrainerServer(const TrainerServer&) = delete;
  TrainerServer& operator=(const TrainerServer&) = delete;

  // --- life cycle
  // Binds and listens; Port() is known afterwards. Throws StartError.
  void Listen();
  // Serves until Stop(); the calling thread accepts connections.
  void Serve();
  // Listen(), then Serve() on a thread of the server's own (tests).
  void Start();
  // Stops accepting and lets the workers finish; callable from any thread.
  void Stop();

  int Port() const { return port_; }

 private:
  void SetUpHttp();
  void SetUpRoutes();

  TrainerServerOptions options_;
  ServerLog log_;
  ConfigWatcher config_;
  std::unique_ptr<TrainerStore> store_;
  TrainerApi api_;
  ReportRetention retention_;
  std::unique_ptr<httplib::Server> http_;
  std::atomic<int> listenSocket_{-1};
  int port_ = 0;
  std::atomic<bool> serving_{false};
  std::thread thread_;
};
