// HttpSession: one client connection of trainer-server, driven by the I/O threads through its
// strand: it waits for a request, reads its head and then its body within the settings'
// deadlines and limits, routes it through HttpRoutes, runs handlers that wait on the database on
// the worker pool (an I/O thread never waits on a commit), writes the reply and logs one line.
// A connection costs this object and its buffers, never a thread.
#pragma once

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "ConfigWatcher.h"
#include "ConnectionTable.h"
#include "HttpRoutes.h"
#include "ServerLog.h"

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  using Socket = boost::asio::ip::tcp::socket;  // on a strand of the I/O context

  // What every session of one server shares; outlives them all.
  struct Shared {
    const HttpRoutes& routes;
    ConfigWatcher& config;
    const ServerLog& log;
    ConnectionTable& connections;
    boost::asio::thread_pool& workers;
    std::string requestIdPrefix;
    std::atomic<uint64_t> nextRequest{0};
    std::atomic<bool> draining{false};
    std::atomic<uint64_t> finished{0};  // requests answered
  };

  // A request target longer than this is a 414.
  static constexpr size_t kMaxTargetLength = 8192;

  // `peer` was admitted to `shared.connections` (and is removed from it by the destructor).
  HttpSession(Socket socket, Shared& shared, std::string peer, bool exemptPeer);
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

  void Start();
  // Finish the request in hand, if any, then close; callable from any thread.
  void Drain();

 private:
  enum class Phase { kWaiting, kHead, kBody, kHandling, kWriting };
  using Request = boost::beast::http::request<boost::beast::http::string_body>;

  // --- reading
  void WaitForRequest();
  void ReadHead();
  void OnHead(boost::system::error_code error);
  void RouteRequest();
  void ReadBody(const HttpRoutes::Route& route, std::string_view tail);
  void OnBody(const HttpRoutes::Route& route, boost::system::error_code error);
  // --- answering
  void Dispatch(const HttpRoutes::Route& route);
  void DispatchLater(const HttpRoutes::Route& route);
  void Reply(HttpReply reply, bool close = false);
  void OnWritten(boost::system::error_code error);
  void Close();
  // --- deadlines
  void Arm(double seconds);
  void Disarm();
  void Wait();
  void OnDeadline();

  bool ParseBuffered(bool wholeRequest, boost::system::error_code& error);
  bool Failed(boost::system::error_code error, int status, std::string_view message);

  Socket socket_;
  boost::asio::steady_timer timer_;
  Shared& shared_;
  std::string peer_;
  bool exempt_;

  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  std::optional<boost::beast::http::response<boost::beast::http::string_body>> response_;
  Phase phase_ = Phase::kWaiting;
  std::chrono::steady_clock::time_point deadlineAt_;
  bool armed_ = false;         // a deadline is running
  bool timerWaiting_ = false;  // the timer has a wait outstanding
  bool timedOut_ = false;
  bool keepAlive_ = false;
  bool closed_ = false;

  // The request in hand.
  std::shared_ptr<const ServerConfig> config_;
  std::string requestId_;
  std::string client_;
  std::string method_;
  std::string path_;  // as sent, without the query (the log's)
  std::string tail_;  // of a prefix route, decoded
  std::string authorization_;
  std::string query_;  // as sent
  std::string cookie_;
  int routeIndex_ = -1;  // of the route taken, for the counters
  std::chrono::steady_clock::time_point started_;
  HttpCall call_;
};
