#include "TrainerServer.h"

#include <malloc.h>

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <chrono>
#include <csignal>
#include <vector>

#include "ConnectionTable.h"
#include "HttpSession.h"
#include "SqliteDatabase.h"
#include "TokenUtils.h"

namespace asio = boost::asio;
using boost::system::error_code;
using tcp = asio::ip::tcp;

namespace {

int64_t SystemClockMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The store of `database`; a failure of opening an SQLite file names the file (SQLite's own
// messages do not always, "file is not a database" for one). A PostgreSQL URI is never quoted:
// it may carry a password.
std::unique_ptr<TrainerStore> OpenStore(const std::string& database, const StoreOptions& options) {
  try {
    return OpenTrainerStore(database, options);
  } catch (const SqliteDatabase::Error& error) {
    std::string message = error.what();
    if (message.find(database) == std::string::npos) message = "the database " + database + ": " + message;
    throw SqliteDatabase::Error(message, error.Code());
  }
}

// Memory freed at the top of a thread's heap stays with the allocator up to this much, instead of
// going back to the kernel past glibc's 128 KiB: the store's writer frees each statement's
// journal when the statement ends, and glibc gave that memory back and faulted it in again about
// once a login (some 4% of the server's CPU under a load of logins).
constexpr int kKeptFreeBytes = 64 << 20;

size_t IoThreads(size_t asked) {
  if (asked > 0) return asked;
  unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? cores : 2;
}

std::string AddressText(const asio::ip::address& address) {
  if (address.is_v6() && address.to_v6().is_v4_mapped())
    return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
  return address.to_string();
}

std::string HostPort(const std::string& host, int port) {
  bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace

struct TrainerServer::Http {
  Http(TrainerServer& server, size_t threads)
      : workers(server.options_.workers > 0 ? server.options_.workers : 1),
        shared{server.routes_, server.config_, server.log_, connections, workers, TokenUtils::RandomHex(4) + "-"},
        io(static_cast<int>(threads)),
        control(asio::make_strand(io)),
        acceptor(control),
        retry(control),
        drainLimit(control) {}

  // Declared before the I/O context: sessions still queued in it when it goes remove themselves
  // from the table.
  ConnectionTable connections;
  asio::thread_pool workers;
  HttpSession::Shared shared;
  asio::io_context io;
  asio::strand<asio::io_context::executor_type> control;  // the acceptor's, the timers' and the stop's
  tcp::acceptor acceptor;
  asio::steady_timer retry;       // accepting again after the process ran out of descriptors
  asio::steady_timer drainLimit;  // the end of a drain's grace
  std::atomic<bool> stopping{false};
  size_t cut = 0;  // connections still open when the drain's grace ended
  // Refused connections, reported at most every kRefusalReportSeconds.
  uint64_t refused = 0;
  std::chrono::steady_clock::time_point lastRefusalReport{};
  static constexpr int kRefusalReportSeconds = 10;
};

TrainerServer::TrainerServer(TrainerServerOptions options)
    : options_(std::move(options)),
      log_(options_.logFd, options_.logRequests, options_.logFormat),
      config_(options_.config, [this](bool, const std::string& message) { log_.Info(message); }),
      store_(OpenStore(options_.database.string(), StoreOptions{config_.Current()->db_pool_size})),
      api_(*store_, config_, options_.clock ? options_.clock : SystemClockMilliseconds),
      retention_(
          *store_, options_.clock ? options_.clock : SystemClockMilliseconds,
          [this] { return config_.Current()->report_retention_days; },
          [this](const std::string& line) { log_.Info(line); }),
      ops_(*store_, config_, options_.clock ? options_.clock : SystemClockMilliseconds),
      routes_(log_),
      http_(std::make_unique<Http>(*this, IoThreads(options_.threads))) {
  std::signal(SIGPIPE, SIG_IGN);  // a client that hangs up must never end the process
  mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
  std::shared_ptr<const ServerConfig> config = config_.Current();
  if (config->trust_forwarded_for && config->trusted_proxies.Empty())
    log_.Info(
        "geolocation.trust_forwarded_for has no effect: list the proxies whose X-Forwarded-For counts in "
        "trusted_proxies");
  AddRoutes();
}

TrainerServer::~TrainerServer() {
  Stop();
  if (thread_.joinable()) thread_.join();
  // A login cut by the drain may still be queued on the store's writer, whose completion posts to
  // the I/O context: a round trip behind it lets it finish before that context goes.
  if (!store_->LoginThenWaits()) {
    try {
      store_->Ping();
    } catch (const std::exception&) {
    }
  }
}

void TrainerServer::AddRoutes() {
  using Route = HttpRoutes::Route;
  auto post = [this](const char* path, HttpRoutes::Handler handler) {
    routes_.Add(Route{.method = "POST", .path = path, .waits = true, .handler = std::move(handler)});
  };
  auto get = [this](const char* path, bool waits, HttpRoutes::Handler handler) {
    routes_.Add(Route{.method = "GET", .path = path, .waits = waits, .handler = std::move(handler)});
  };
  // The game's most frequent request first: the table is searched in order.
  get("/qb_auth/timestamp", false, [this](const HttpCall&) { return api_.Timestamp(); });
  routes_.Add(Route{.method = "POST",
                    .path = "/qb_auth/auth_user",
                    .waits = store_->LoginThenWaits(),
                    .later = [this](const HttpCall& call, HttpRoutes::Later later) {
                      api_.AuthUserThen(call.body, std::move(later.prepare), std::move(later.release));
                    }});
  post("/qb_auth/auth_co", [this](const HttpCall& call) { return api_.AuthCo(call.body, call.authorization); });
  post("/qb_auth/auth_reattrb", [this](const HttpCall& call) { return api_.AuthReattrb(call.body); });
  post("/qb_report/ads_imp/top_on", [this](const HttpCall& call) { return api_.AdsImpressions(call.body); });
  post("/qb_report/activities/user_active", [this](const HttpCall& call) { return api_.UserActive(call.body); });
  get("/geo", false, [this](const HttpCall& call) { return api_.Locate(call.client); });
  routes_.Add(Route{.method = "GET", .path = "/geo/", .prefix = true, .handler = [this](const HttpCall& call) {
                      return api_.Locate(call.pathTail);
                    }});
  get("/healthz", true, [this](const HttpCall&) { return api_.Health(); });
  ops_.AddTo(routes_);
  if (options_.benchRoute)
    routes_.Add(
        Route{.method = "GET", .path = "/bench/fixed", .contentType = "text/plain", .handler = [](const HttpCall&) {
                return std::string("ok");
              }});
}

void TrainerServer::Listen() {
  std::string address = HostPort(options_.host, options_.port);
  error_code error;
  tcp::endpoint endpoint;
  asio::ip::address ip = asio::ip::make_address(options_.host, error);
  if (error) {  // a name: its first address
    tcp::resolver resolver(http_->io);
    auto found = resolver.resolve(options_.host, std::to_string(options_.port), error);
    if (!error && !found.empty()) ip = found.begin()->endpoint().address();
  }
  tcp::acceptor& acceptor = http_->acceptor;
  if (!error) acceptor.open(ip.is_v6() ? tcp::v6() : tcp::v4(), error);
  if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
  if (!error) acceptor.bind(tcp::endpoint(ip, static_cast<unsigned short>(options_.port)), error);
  if (!error) acceptor.listen(kListenBacklog, error);
  if (!error) endpoint = acceptor.local_endpoint(error);
  if (error) {
    error_code ignored;
    acceptor.close(ignored);
    throw StartError("cannot listen on " + address + ": " + error.message());
  }
  port_ = endpoint.port();
  log_.Info("listening on " + HostPort(options_.host, port_) + " with " + std::to_string(IoThreads(options_.threads)) +
            " I/O threads and " + std::to_string(options_.workers) + " workers");
}

void TrainerServer::Accept() {
  Http& http = *http_;
  http.acceptor.async_accept(
      asio::make_strand(http.io), asio::bind_executor(http.control, [this](error_code error, tcp::socket socket) {
        Http& http = *http_;
        if (!http.acceptor.is_open() || http.stopping) return;
        if (error) {
          // Out of descriptors (or a connection reset before it was taken): try again shortly.
          http.retry.expires_after(std::chrono::milliseconds(50));
          http.retry.async_wait([this](error_code waitError) {
            if (!waitError) Accept();
          });
          return;
        }
        error_code ignored;
        std::string peer = AddressText(socket.remote_endpoint(ignored).address());
        std::shared_ptr<const ServerConfig> config = config_.Current();
        bool exempt = config->trusted_proxies.Contains(peer);
        if (!http.connections.Admit(peer, exempt, config->limits.max_connections,
                                    config->limits.max_connections_per_address)) {
          socket.close(ignored);
          ++http.refused;
          auto now = std::chrono::steady_clock::now();
          if (now - http.lastRefusalReport >= std::chrono::seconds(Http::kRefusalReportSeconds)) {
            log_.Info("refused " + std::to_string(http.refused) + " connections past the limits (the last from " +
                      peer + ")");
            http.lastRefusalReport = now;
          }
        } else {
          socket.set_option(tcp::no_delay(true), ignored);
          std::make_shared<HttpSession>(std::move(socket), http.shared, std::move(peer), exempt)->Start();
        }
        Accept();
      }));
}

void TrainerServer::Serve() {
  Http& http = *http_;
  asio::post(http.control, [this] { Accept(); });
  std::vector<std::thread> threads;
  for (size_t i = 1; i < IoThreads(options_.threads); ++i) threads.emplace_back([&http] { http.io.run(); });
  http.io.run();
  for (std::thread& thread : threads) thread.join();
  http.workers.join();
  log_.Info("stopped: " + std::to_string(http.shared.finished) + " requests answered; " + std::to_string(http.cut) +
            " connections still busy at the end of the drain were cut");
}

void TrainerServer::Start() {
  Listen();
  thread_ = std::thread([this] { Serve(); });
}

void TrainerServer::Stop() {
  Http& http = *http_;
  if (http.stopping.exchange(true)) return;
  asio::post(http.control, [this] {
    Http& http = *http_;
    http.shared.draining = true;
    error_code ignored;
    http.acceptor.close(ignored);
    http.retry.cancel();
    http.drainLimit.expires_after(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kDrainSeconds)));
    http.drainLimit.async_wait([this](error_code error) {
      if (error) return;
      http_->cut = http_->connections.Open();
      http_->io.stop();
    });
    http.connections.Drain([this] { asio::post(http_->control, [this] { http_->drainLimit.cancel(); }); });
  });
}
