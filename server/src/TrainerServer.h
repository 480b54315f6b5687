// TrainerServer: trainer-server's HTTP face on one listening socket: the game's endpoints, the
// geolocation endpoint and /healthz. A fixed pool of I/O threads serves every connection (a
// connection costs memory, not a thread); handlers that wait on the database run on a small
// worker pool of their own. Deadlines and limits come from the settings (ServerConfig), every
// request gets one log line, and Stop() drains: no new connections, the requests in hand finish
// (for up to kDrainSeconds), then Serve() returns.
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
#include "HttpRoutes.h"
#include "OpsRoutes.h"
#include "ReportRetention.h"
#include "ServerLog.h"
#include "TrainerApi.h"
#include "TrainerStore.h"

struct TrainerServerOptions {
  std::string host = "127.0.0.1";
  int port = 8765;                 // 0: any free port, see TrainerServer::Port()
  std::filesystem::path database;  // the SQLite file, created when missing, or a PostgreSQL URI
  std::filesystem::path config;    // the operator's settings; empty: the built-in ones
  size_t threads = 0;              // I/O threads; 0: one per core
  bool benchRoute = false;         // GET /bench/fixed, the plainest reply (load ceiling)
  int logFd = 2;
  bool logRequests = true;
  std::function<int64_t()> clock;  // UTC milliseconds; empty: the system clock
  size_t workers = 32;             // threads of the handlers that wait on the database
  ServerLog::Format logFormat = ServerLog::Format::kText;
};

class TrainerServer {
 public:
  // The address cannot be listened on; the message names it and the system's reason.
  class StartError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  static constexpr int kListenBacklog = 1024;
  static constexpr double kDrainSeconds = 5;  // the longest a stop waits for requests in hand

  // Opens the store and reads the settings (StoreError, TrainerStore::SchemaError,
  // ServerConfig::FormatError; a store's error names its file).
  explicit TrainerServer(TrainerServerOptions options);
  ~TrainerServer();
  TrainerServer(const TrainerServer&) = delete;
  TrainerServer& operator=(const TrainerServer&) = delete;

  // --- life cycle
  // Binds and listens; Port() is known afterwards. Throws StartError.
  void Listen();
  // Serves until Stop() and the drain that follows; the calling thread is one of the I/O threads.
  void Serve();
  // Listen(), then Serve() on a thread of the server's own (tests).
  void Start();
  // Stops accepting and drains; callable from any thread, also before Serve().
  void Stop();

  int Port() const { return port_; }

 private:
  struct Http;  // the I/O context, the acceptor, the connections

  void AddRoutes();
  void Accept();

  TrainerServerOptions options_;
  ServerLog log_;
  ConfigWatcher config_;
  std::unique_ptr<TrainerStore> store_;
  TrainerApi api_;
  ReportRetention retention_;
  OpsRoutes ops_;
  HttpRoutes routes_;
  std::unique_ptr<Http> http_;
  int port_ = 0;
  std::thread thread_;
};
