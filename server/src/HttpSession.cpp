#include "HttpSession.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <cstdio>
#include <limits>

#include "ServerText.h"

namespace asio = boost::asio;
namespace http = boost::beast::http;
using boost::system::error_code;

namespace {

constexpr size_t kFirstRead = 4096;  // of a request, before its head is parsed
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// All X-Forwarded-For fields of the request, in order, as one list.
std::string ForwardedFor(const http::fields& fields) {
  std::string joined;
  for (auto [field, end] = fields.equal_range("X-Forwarded-For"); field != end; ++field) {
    if (!joined.empty()) joined += ',';
    joined += field->value();
  }
  return joined;
}

// The path decoded, when path and query are text; nothing when either holds a broken escape,
// a control character or bytes that are not UTF-8.
std::optional<std::string> DecodedPath(std::string_view path, std::string_view query) {
  std::optional<std::string> decoded = ServerText::PercentDecode(path);
  if (!decoded || !ServerText::IsCleanUtf8(*decoded)) return std::nullopt;
  std::optional<std::string> decodedQuery = ServerText::PercentDecode(query);
  if (!decodedQuery || !ServerText::IsCleanUtf8(*decodedQuery)) return std::nullopt;
  return decoded;
}

}  // namespace

HttpSession::HttpSession(Socket socket, Shared& shared, std::string peer, bool exemptPeer)
    : socket_(std::move(socket)),
      timer_(socket_.get_executor()),
      shared_(shared),
      peer_(std::move(peer)),
      exempt_(exemptPeer),
      client_(peer_) {}

HttpSession::~HttpSession() { shared_.connections.Remove(this, peer_, exempt_); }

void HttpSession::Start() {
  shared_.connections.Register(this, weak_from_this());
  asio::dispatch(socket_.get_executor(), [self = shared_from_this()] { self->WaitForRequest(); });
}

void HttpSession::Drain() {
  asio::post(socket_.get_executor(), [self = shared_from_this()] {
    self->keepAlive_ = false;
    if (self->phase_ == Phase::kWaiting) self->Close();
  });
}

// --- reading

void HttpSession::WaitForRequest() {
  if (shared_.draining) return Close();
  parser_.emplace();
  config_ = shared_.config.Current();  // the settings of this request, read once
  parser_->header_limit(static_cast<std::uint32_t>(config_->limits.max_header_bytes));
  // Set per route once the head is read (an empty limit would refuse every Content-Length).
  parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
  if (buffer_.size() > 0) return ReadHead();  // the next request came with the last one
  phase_ = Phase::kWaiting;
  // Until its first byte a request has the idle time of a kept-alive connection, or, on a new
  // connection, the time of a head.
  Arm(requestId_.empty() ? config_->deadlines.request_head_seconds : config_->deadlines.keep_alive_seconds);
  // A read rather than a wait for readability: when the request is already there it is taken at
  // once, without a round through the poller.
  socket_.async_read_some(buffer_.prepare(kFirstRead), [self = shared_from_this()](error_code error, size_t size) {
    if (error || self->closed_) return self->Close();
    self->buffer_.commit(size);
    self->ReadHead();
  });
}

void HttpSession::ReadHead() {
  phase_ = Phase::kHead;
  Arm(config_->deadlines.request_head_seconds);
  error_code error;
  if (ParseBuffered(false, error)) return OnHead(error);
  http::async_read_header(socket_, buffer_, *parser_,
                          [self = shared_from_this()](error_code error, size_t) { self->OnHead(error); });
}

// What the buffer already holds, parsed here: a read would find it too, but completes through
// the I/O threads' queue, behind the work of every other connection. True when the head (or the
// whole request) is in, or the parser failed (`error`); false when it needs more bytes.
bool HttpSession::ParseBuffered(bool wholeRequest, error_code& error) {
  parser_->eager(wholeRequest);
  auto done = [&] { return wholeRequest ? parser_->is_done() : parser_->is_header_done(); };
  while (!done() && buffer_.size() > 0) {
    size_t used = parser_->put(buffer_.data(), error);
    buffer_.consume(used);
    if (error == http::error::need_more) {
      error = {};
      return false;
    }
    if (error) return true;
    if (used == 0) break;  // left to the read, which knows what else to wait for
  }
  return done();
}

// A failed read: answered with `status` where a reply can still be sent, else the connection
// closes. False when there was no failure.
bool HttpSession::Failed(error_code error, int status, std::string_view message) {
  if (!error) return false;
  if (timedOut_) {
    Reply(HttpRoutes::Refusal(408, "the request came too slowly"), true);
  } else if (error == http::error::end_of_stream ||
             error.category() != http::make_error_code(http::error::end_of_stream).category()) {
    Close();  // the peer left, or the socket failed: nobody to answer
  } else if (error == http::error::header_limit) {
    Reply(HttpRoutes::Refusal(431, "the request's head is too large"), true);
  } else if (error == http::error::body_limit) {
    size_t limit = config_->max_body_bytes;
    Reply(HttpRoutes::Refusal(413, "the body is larger than " + std::to_string(limit) + " bytes"), true);
  } else {
    Reply(HttpRoutes::Refusal(status, message), true);
  }
  return true;
}

void HttpSession::OnHead(error_code error) {
  started_ = std::chrono::steady_clock::now();
  requestId_ = shared_.requestIdPrefix + std::to_string(++shared_.nextRequest);
  // What the request line told, for the log line even of a refusal.
  const Request& request = parser_->get();
  method_ = std::string(request.method_string());
  std::string_view target(request.target().data(), request.target().size());
  path_ = std::string(target.substr(0, target.find('?')));
  routeIndex_ = -1;
  if (Failed(error, 400, "the request cannot be read")) return;
  RouteRequest();
}

void HttpSession::RouteRequest() {
  const Request& request = parser_->get();
  const ServerConfig* config = config_.get();
  std::string_view target(request.target().data(), request.target().size());
  size_t question = target.find('?');
  client_ = config->trusted_proxies.Empty() ? peer_ : config->trusted_proxies.ClientOf(peer_, ForwardedFor(request));
  bool hasBody = parser_->chunked() || parser_->content_length().value_or(0) > 0;

  if (target.size() > kMaxTargetLength)
    return Reply(HttpRoutes::Refusal(414, "the request's address is too long"), true);
  std::optional<std::string> path =
      DecodedPath(path_, question == std::string_view::npos ? std::string_view() : target.substr(question + 1));
  if (!path || !path->starts_with('/'))
    return Reply(HttpRoutes::Refusal(400, "the request's path or query is not text"), hasBody);

  HttpRoutes::Match match = shared_.routes.Find(method_, *path, hasBody);
  if (!match.route) return Reply(std::move(match.refusal), hasBody);  // a body left unread ends the connection
  tail_ = std::string(match.tail);
  routeIndex_ = shared_.routes.IndexOf(*match.route);
  query_ = question == std::string_view::npos ? std::string() : std::string(target.substr(question + 1));
  if (!hasBody) return Dispatch(*match.route);
  size_t limit = config->max_body_bytes;
  if (parser_->content_length() && *parser_->content_length() > limit)
    return Reply(HttpRoutes::Refusal(413, "the body is larger than " + std::to_string(limit) + " bytes"), true);
  ReadBody(*match.route, match.tail);
}

void HttpSession::ReadBody(const HttpRoutes::Route& route, std::string_view) {
  parser_->body_limit(config_->max_body_bytes);
  phase_ = Phase::kBody;
  Arm(config_->deadlines.request_body_seconds);
  auto read = [self = shared_from_this(), &route] {
    http::async_read(self->socket_, self->buffer_, *self->parser_,
                     [self, &route](error_code error, size_t) { self->OnBody(route, error); });
  };
  if (parser_->get()[http::field::expect] != "100-continue") {
    error_code error;
    if (ParseBuffered(true, error)) return OnBody(route, error);
    return read();
  }
  // The client waits for this before it sends the body.
  asio::async_write(socket_, asio::buffer(kContinue.data(), kContinue.size()),
                    [self = shared_from_this(), read](error_code error, size_t) {
                      if (error) return self->Close();
                      read();
                    });
}

void HttpSession::OnBody(const HttpRoutes::Route& route, error_code error) {
  if (Failed(error, 400, "the body could not be read")) return;
  Dispatch(route);
}

// --- answering

void HttpSession::Dispatch(const HttpRoutes::Route& route) {
  phase_ = Phase::kHandling;
  Disarm();
  Request& request = parser_->get();
  authorization_ = std::string(request[http::field::authorization]);
  cookie_ = std::string(request[http::field::cookie]);
  call_ = HttpCall{tail_, request.body(), authorization_, client_, query_, cookie_};
  if (route.later) return DispatchLater(route);
  if (!route.waits) return Reply(shared_.routes.Run(route, call_));
  asio::post(shared_.workers, [self = shared_from_this(), &route] {
    HttpReply reply = self->shared_.routes.Run(route, self->call_);
    asio::post(self->socket_.get_executor(),
               [self, reply = std::move(reply)]() mutable { self->Reply(std::move(reply)); });
  });
}

// The handler only starts the request (on this I/O thread, or on a worker where starting it
// waits); whoever finishes it (the store's writer) hands the reply's remaining work back to this
// connection's I/O thread, so no thread waits on a commit: the reply is made there while the
// store syncs, and sent once the store says so.
void HttpSession::DispatchLater(const HttpRoutes::Route& route) {
  auto start = [self = shared_from_this(), &route] {
    self->shared_.routes.RunLater(
        route, self->call_,
        [self](std::function<void()> step) { asio::post(self->socket_.get_executor(), std::move(step)); },
        [self](HttpReply reply) { self->Reply(std::move(reply)); });
  };
  if (route.waits)
    asio::post(shared_.workers, std::move(start));
  else
    start();
}

void HttpSession::Reply(HttpReply reply, bool close) {
  if (closed_) return;
  const Request& request = parser_->get();
  keepAlive_ = !close && !shared_.draining && request.keep_alive();
  response_.emplace(static_cast<http::status>(reply.status), request.version() ? request.version() : 11);
  http::response<http::string_body>& response = *response_;
  response.set(http::field::content_type, reply.contentType);
  response.set("X-Request-Id", requestId_);
  for (auto& [name, value] : reply.headers) response.set(name, value);
  response.body() = std::move(reply.body);
  response.keep_alive(keepAlive_);
  response.prepare_payload();
  if (request.method() == http::verb::head) response.body().clear();  // the length stays announced
  // Logged before the write, so that a client that got its reply finds the line already there.
  std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started_;
  shared_.log.Request({requestId_, client_, method_, path_, reply.status, elapsed.count()});
  shared_.routes.Metrics().Record(routeIndex_, reply.status, elapsed.count());
  phase_ = Phase::kWriting;
  Arm(config_->deadlines.reply_seconds);
  http::async_write(socket_, response,
                    [self = shared_from_this()](error_code error, size_t) { self->OnWritten(error); });
}

void HttpSession::OnWritten(error_code error) {
  Disarm();
  ++shared_.finished;
  response_.reset();
  if (error || !keepAlive_) return Close();
  WaitForRequest();
}

void HttpSession::Close() {
  if (closed_) return;
  closed_ = true;
  armed_ = false;
  timer_.cancel();
  error_code ignored;
  socket_.shutdown(Socket::shutdown_both, ignored);
  socket_.close(ignored);
}

// --- deadlines

// One timer wait serves every deadline of the connection: a later deadline lets the wait run
// out and start again, and only an earlier one moves it, so that a request costs no timer
// operations of its own.
void HttpSession::Arm(double seconds) {
  timedOut_ = false;
  armed_ = true;
  deadlineAt_ = std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  if (timerWaiting_ && timer_.expiry() <= deadlineAt_) return;
  Wait();
}

void HttpSession::Disarm() { armed_ = false; }

void HttpSession::Wait() {
  timer_.expires_at(deadlineAt_);  // cancels a later wait: its handler sees operation_aborted
  timerWaiting_ = true;
  timer_.async_wait([self = shared_from_this()](error_code error) {
    if (error) return;  // moved or closed; a newer wait stands, if any
    self->timerWaiting_ = false;
    if (self->closed_ || !self->armed_) return;
    if (std::chrono::steady_clock::now() < self->deadlineAt_) return self->Wait();
    self->OnDeadline();
  });
}

// Reads are cancelled so that their handler can still answer 408; a reply that cannot be
// written in time ends the connection.
void HttpSession::OnDeadline() {
  timedOut_ = true;
  if (phase_ == Phase::kWriting || phase_ == Phase::kWaiting) return Close();
  error_code ignored;
  socket_.cancel(ignored);
}
