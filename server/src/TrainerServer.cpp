#include "TrainerServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <csignal>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "ApiError.h"

namespace {

using httplib::Request;
using httplib::Response;

const char* kJson = "application/json";

// When the current request's routing began, per worker thread (a worker serves one request at a
// time); cleared by the log line.
thread_local std::optional<std::chrono::steady_clock::time_point> requestStart;

double TakeElapsedMilliseconds() {
  if (!requestStart) return -1;
  std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - *requestStart;
  requestStart.reset();
  return elapsed.count();
}

std::string ErrorBody(std::string_view code, std::string_view message) {
  return nlohmann::json{{"code", code}, {"message", message}}.dump();
}

std::string_view CodeOfStatus(int status) {
  switch (status) {
    case 400: return "bad_request";
    case 401: return "unauthorized";
    case 404: return "not_found";
    case 405: return "method_not_allowed";
    case 408: return "request_timeout";
    case 413: return "payload_too_large";
    case 414: return "uri_too_long";
    case 503: return "storage_unavailable";
    default: return status >= 500 ? "internal_error" : "http_error";
  }
}

std::string_view MessageOfStatus(int status) {
  switch (status) {
    case 400: return "the request cannot be read";
    case 404: return "no such route";
    case 408: return "the request came too slowly";
    case 413: return "the request is too large";
    case 414: return "the request's address is too long";
    default: return status >= 500 ? "the server failed to answer" : "the request was refused";
  }
}

void Reply(Response& res, int status, std::string body) {
  res.status = status;
  res.set_content(std::move(body), kJson);
}

// A reply after which the connection ends, for a request whose body is left unread: the HTTP
// library would otherwise read the rest of that body as the next request. Its only way to close
// a connection after a reply is a content provider that reports failure once it has written.
void ReplyAndClose(Response& res, int status, std::string body) {
  res.status = status;
  res.set_header("Connection", "close");
  auto text = std::make_shared<std::string>(std::move(body));
  res.set_content_provider(text->size(), kJson, [text](size_t offset, size_t length, httplib::DataSink& sink) {
    sink.write(text->data() + offset, length);
    return false;
  });
}

bool HasBody(const Request& req) {
  if (req.has_header("Transfer-Encoding")) return true;
  std::string length = req.get_header_value("Content-Length");
  return !length.empty() && length != "0";
}

// The body, read as it arrives and refused as soon as it outgrows `limit`, so that a huge or
// endless body (chunked included, which the library's own limit misses) costs no memory.
std::optional<std::string> ReadBody(const Request& req, Response& res, const httplib::ContentReader& reader,
                                    size_t limit) {
  // Without either header there is no body; the library would wait for the peer to close.
  if (!HasBody(req)) return std::string();
  std::string declared = req.get_header_value("Content-Length");
  if (!declared.empty()) {
    size_t used = 0;
    unsigned long long length = 0;
    try {
      length = std::stoull(declared, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used != declared.size()) {
      ReplyAndClose(res, 400, ErrorBody("bad_request", "Content-Length is not a number"));
      return std::nullopt;
    }
    if (length > limit) {
      ReplyAndClose(res, 413,
                    ErrorBody("payload_too_large", "the body is larger than " + std::to_string(limit) + " bytes"));
      return std::nullopt;
    }
  }
  std::string body;
  bool tooLarge = false;
  bool complete = reader([&](const char* data, size_t size) {
    if (size > limit - body.size()) {
      tooLarge = true;
      return false;
    }
    body.append(data, size);
    return true;
  });
  if (tooLarge) {
    ReplyAndClose(res, 413,
                  ErrorBody("payload_too_large", "the body is larger than " + std::to_string(limit) + " bytes"));
    return std::nullopt;
  }
  if (!complete) {
    ReplyAndClose(res, 400, ErrorBody("bad_request", "the body could not be read"));
    return std::nullopt;
  }
  return body;
}

// The method of each path, so that a request for no route or with a body where none belongs is
// refused before the library reads any of its body.
struct RouteTable {
  std::unordered_map<std::string_view, std::string_view> methods;

  std::optional<std::string_view> MethodOf(std::string_view path) const {
    if (auto found = methods.find(path); found != methods.end()) return found->second;
    if (path.starts_with("/geo/") && path.size() > 5 && path.find('/', 5) == std::string_view::npos) return "GET";
    return std::nullopt;
  }
};

int64_t SystemClockMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

TrainerServer::TrainerServer(TrainerServerOptions options)
    : options_(std::move(options)),
      log_(options_.logFd, options_.logRequests),
      config_(options_.config, [this](bool, const std::string& message) { log_.Info(message); }),
      store_(OpenTrainerStore(options_.database.string(), StoreOptions{config_.Current()->db_pool_size})),
      api_(*store_, config_, options_.clock ? options_.clock : SystemClockMilliseconds),
      retention_(
          *store_, options_.clock ? options_.clock : SystemClockMilliseconds,
          [this] { return config_.Current()->report_retention_days; },
          [this](const std::string& line) { log_.Info(line); }),
      http_(std::make_unique<httplib::Server>()) {
  // The HTTP library writes to sockets without MSG_NOSIGNAL: a client that hangs up must not
  // end the process.
  std::signal(SIGPIPE, SIG_IGN);
  SetUpHttp();
  SetUpRoutes();
}

TrainerServer::~TrainerServer() {
  Stop();
  if (thread_.joinable()) thread_.join();
}

void TrainerServer::SetUpHttp() {
  httplib::Server& http = *http_;
  // Without it, small replies wait for the peer's delayed ACK: some hundred requests a second.
  http.set_tcp_nodelay(true);
  size_t threads = options_.threads > 0 ? options_.threads : 1;
  http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http.set_socket_options([this](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listenSocket_ = sock;
  });
  http.set_read_timeout(kReadTimeoutSeconds);
  http.set_write_timeout(kWriteTimeoutSeconds);
  http.set_keep_alive_timeout(kKeepAliveSeconds);
  http.set_keep_alive_max_count(kKeepAliveRequests);
  http.set_payload_max_length(16 * 1024 * 1024);  // Content-Length bodies; ReadBody applies the setting's cap first

  // The library's own refusals (a broken request line, an address too long) get the error object,
  // and end the connection: what follows such a request cannot be trusted to be the next one.
  httplib::Server::HandlerWithResponse errors = [](const Request&, Response& res) {
    if (res.has_header("Content-Type")) return httplib::Server::HandlerResponse::Unhandled;  // one of ours
    ReplyAndClose(res, res.status, ErrorBody(CodeOfStatus(res.status), MessageOfStatus(res.status)));
    return httplib::Server::HandlerResponse::Handled;
  };
  http.set_error_handler(std::move(errors));
  http.set_exception_handler([this](const Request&, Response& res, std::exception_ptr error) {
    std::string what = "unknown";
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    log_.Info("request failed: " + what);
    Reply(res, 500, ErrorBody("internal_error", "the server failed to answer"));
  });
  http.set_logger([this](const Request& req, const Response& res) {
    log_.Request(req.method, req.path, res.status, TakeElapsedMilliseconds());
  });
}

void TrainerServer::SetUpRoutes() {
  httplib::Server& http = *http_;
  auto routes = std::make_shared<RouteTable>();
  routes->methods = {
      {"/qb_auth/auth_user", "POST"},
      {"/qb_auth/auth_co", "POST"},
      {"/qb_auth/auth_reattrb", "POST"},
      {"/qb_auth/timestamp", "GET"},
      {"/qb_report/ads_imp/top_on", "POST"},
      {"/qb_report/activities/user_active", "POST"},
      {"/geo", "GET"},
      {"/healthz", "GET"},
  };
  if (options_.benchRoute) routes->methods.emplace("/bench/fixed", "GET");

  http.set_pre_routing_handler([routes](const Request& req, Response& res) {
    requestStart = std::chrono::steady_clock::now();
    std::optional<std::string_view> method = routes->MethodOf(req.path);
    bool body = HasBody(req);
    auto refuse = [&](int status, std::string_view message) {
      std::string text = ErrorBody(CodeOfStatus(status), message);
      body ? ReplyAndClose(res, status, std::move(text)) : Reply(res, status, std::move(text));
      return httplib::Server::HandlerResponse::Handled;
    };
    if (!method) return refuse(404, "no such route");
    bool allowed = req.method == *method || (*method == "GET" && req.method == "HEAD");
    if (!allowed) {
      res.set_header("Allow", std::string(*method));
      return refuse(405, "this route takes " + std::string(*method));
    }
    if (*method == "GET" && body) return refuse(400, "a GET request carries no body");
    return httplib::Server::HandlerResponse::Unhandled;
  });

  // Every handler answers through here: a refusal becomes its error object, a storage failure a
  // 503, anything else a 500 (logged; the client sees no detail).
  auto answer = [this](Response& res, const std::function<std::string()>& handle) {
    try {
      Reply(res, 200, handle());
    } catch (const ApiError& error) {
      if (error.Status() == 401) res.set_header("WWW-Authenticate", "Bearer");
      Reply(res, error.Status(), ErrorBody(error.Code(), error.what()));
    } catch (const StoreError& error) {
      log_.Info(std::string("storage failed: ") + error.what());
      Reply(res, 503, ErrorBody("storage_unavailable", "the server cannot store this now; try again"));
    } catch (const std::exception& error) {
      log_.Info(std::string("request failed: ") + error.what());
      Reply(res, 500, ErrorBody("internal_error", "the server failed to answer"));
    }
  };

  // A POST route reads its body itself, through the capped receiver.
  using PostHandler = std::function<std::string(const Request&, std::string_view body)>;
  auto post = [&](const char* path, PostHandler handle) {
    http.Post(path, [this, answer, handle](const Request& req, Response& res, const httplib::ContentReader& reader) {
      std::optional<std::string> body = ReadBody(req, res, reader, config_.Current()->max_body_bytes);
      if (body) answer(res, [&] { return handle(req, *body); });
    });
  };

  post("/qb_auth/auth_user", [this](const Request&, std::string_view body) { return api_.AuthUser(body); });
  post("/qb_auth/auth_co", [this](const Request& req, std::string_view body) {
    return api_.AuthCo(body, req.get_header_value("Authorization"));
  });
  post("/qb_auth/auth_reattrb", [this](const Request&, std::string_view body) { return api_.AuthReattrb(body); });
  post("/qb_report/ads_imp/top_on",
       [this](const Request&, std::string_view body) { return api_.AdsImpressions(body); });
  post("/qb_report/activities/user_active",
       [this](const Request&, std::string_view body) { return api_.UserActive(body); });

  // The game's most frequent request comes first among the GET routes: the library tries them in order.
  http.Get("/qb_auth/timestamp", [this](const Request&, Response& res) { Reply(res, 200, api_.Timestamp()); });
  http.Get("/healthz", [this, answer](const Request&, Response& res) { answer(res, [&] { return api_.Health(); }); });
  http.Get("/geo", [this, answer](const Request& req, Response& res) {
    std::string address = req.remote_addr;
    if (config_.Current()->trust_forwarded_for && req.has_header("X-Forwarded-For")) {
      std::string forwarded = req.get_header_value("X-Forwarded-For");
      address = forwarded.substr(0, forwarded.find(','));
      address.erase(0, address.find_first_not_of(' '));
      address.erase(address.find_last_not_of(' ') + 1);
    }
    answer(res, [&] { return api_.Locate(address); });
  });
  http.Get(R"(/geo/([^/]+))", [this, answer](const Request& req, Response& res) {
    answer(res, [&] { return api_.Locate(req.matches[1].str()); });
  });
  if (options_.benchRoute)
    http.Get("/bench/fixed", [](const Request&, Response& res) { res.set_content("ok", "text/plain"); });
}

void TrainerServer::Listen() {
  if (options_.port == 0) {
    port_ = http_->bind_to_any_port(options_.host);
    if (port_ <= 0) port_ = 0;
  } else if (http_->bind_to_port(options_.host, options_.port)) {
    port_ = options_.port;
  }
  if (port_ == 0 || listenSocket_ < 0)
    throw StartError("cannot listen on " + options_.host + ":" + std::to_string(options_.port));
  // The library listens with a backlog of 5: a burst of new connections would see refusals.
  ::listen(listenSocket_, kListenBacklog);
  log_.Info("listening on " + options_.host + ":" + std::to_string(port_) + " with " +
            std::to_string(options_.threads) + " workers");
}

void TrainerServer::Serve() { http_->listen_after_bind(); }

void TrainerServer::Start() {
  Listen();
  serving_ = true;
  thread_ = std::thread([this] {
    Serve();
    serving_ = false;
  });
  // Stop() only takes effect once the library runs; wait for it so that a quick Stop is not lost.
  while (serving_ && !http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TrainerServer::Stop() { http_->stop(); }
