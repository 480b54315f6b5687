// HttpLoad: the HTTP load generator of bench/ServerLoad.sh, on Asio and Beast: C keep-alive
// connections to a loopback port, each sending its next request as soon as the last reply came,
// for S seconds; prints requests per second, the 99th-percentile latency and the failures
// (a reply that is not 2xx, a broken connection). With --slow N it first attaches N connections
// from 127.0.0.2 on (100 per address) that send a request head one byte a second and dial again
// when the server closes them, the way a slow or hostile client population does.
//
// HttpLoad --port P [--connections C] [--seconds S] [--path PATH] [--login|--report] [--slow N] [--threads T]
#include <algorithm>
#include <atomic>
#include <boost/asio/buffer.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using boost::system::error_code;

namespace {

struct Settings {
  unsigned short port = 0;
  int connections = 32;
  double seconds = 5;
  std::string path = "/qb_auth/timestamp";
  bool login = false;
  bool report = false;  // an active-user report, a new one each time
  int slow = 0;
  int threads = 2;
};

struct Totals {
  std::mutex mutex;
  std::vector<uint32_t> micros;  // of every answered request
  uint64_t failures = 0;
  std::atomic<int64_t> inFlight{0};  // sent, not answered: failures when the run ends
};

// The login body the game sends, for one of 500 devices of this connection's group.
std::string LoginBody(int connection, uint64_t counter) {
  std::string device = "load-" + std::to_string(connection % 8) + "-" + std::to_string(counter % 500);
  return R"({"app_pkg":"com.example.idletrainer","app_id":"it_948a8fc50fa0c628","app_version":"1.0.0",)"
         R"("idfa":null,"idfv":")" +
         device +
         R"(","country":"US","platform":"Android","language":"en",)"
         R"("timezone":0,"mcc_mnc":"","carrier":"","os_version":"Android OS 13","device_model":"Trainer Phone",)"
         R"("device_name":"phone","resolution":"1080x1920","uid":"","gaid":"","android_id":")" +
         device + "\"}";
}

// An active-user report that no earlier one equals, so that each is stored.
std::string ReportBody(int connection, uint64_t counter) {
  return R"({"uid":"load-)" + std::to_string(connection) +
         R"(","app_pkg":"com.example.idletrainer",)"
         R"("app_id":"it_948a8fc50fa0c628","app_version":"1.0.0","platform":"Android","country":"US",)"
         R"("timestamp_milli":")" +
         std::to_string(counter) + "\"}";
}

// One measuring connection: request, reply, again, until `end`.
class Client : public std::enable_shared_from_this<Client> {
 public:
  Client(asio::io_context& io, const Settings& settings, int index, Clock::time_point end, Totals& totals)
      : socket_(asio::make_strand(io)), settings_(settings), index_(index), end_(end), totals_(totals) {}
  ~Client() {
    std::lock_guard lock(totals_.mutex);
    totals_.micros.insert(totals_.micros.end(), micros_.begin(), micros_.end());
    totals_.failures += failures_;
  }

  void Start() { Connect(); }

 private:
  void Connect() {
    error_code ignored;
    socket_.close(ignored);
    socket_.async_connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), settings_.port),
                          [self = shared_from_this()](error_code error) {
                            if (error) return self->Fail();
                            self->socket_.set_option(tcp::no_delay(true));
                            self->Send();
                          });
  }

  void Fail() {
    if (sent_ != Clock::time_point{}) --totals_.inFlight;
    sent_ = {};
    ++failures_;
    if (Clock::now() < end_) Connect();
  }

  void Send() {
    if (Clock::now() >= end_) return;
    bool post = settings_.login || settings_.report;
    request_ = {post ? http::verb::post : http::verb::get, settings_.path, 11};
    request_.set(http::field::host, "127.0.0.1");
    if (post) {
      request_.set(http::field::content_type, "application/json");
      request_.body() = settings_.login ? LoginBody(index_, counter_++) : ReportBody(index_, counter_++);
    }
    request_.prepare_payload();
    sent_ = Clock::now();
    ++totals_.inFlight;
    http::async_write(socket_, request_, [self = shared_from_this()](error_code error, size_t) {
      if (error) return self->Fail();
      self->Receive();
    });
  }

  void Receive() {
    response_ = {};
    http::async_read(socket_, buffer_, response_, [self = shared_from_this()](error_code error, size_t) {
      if (error) return self->Fail();
      --self->totals_.inFlight;
      auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - self->sent_);
      self->sent_ = {};
      if (self->response_.result_int() / 100 == 2)
        self->micros_.push_back(static_cast<uint32_t>(took.count()));
      else
        ++self->failures_;
      if (!self->response_.keep_alive()) return self->Connect();
      self->Send();
    });
  }

  tcp::socket socket_;
  const Settings& settings_;
  int index_;
  Clock::time_point end_;
  Totals& totals_;
  boost::beast::flat_buffer buffer_;
  http::request<http::string_body> request_;
  http::response<http::string_body> response_;
  Clock::time_point sent_;
  uint64_t counter_ = 0;
  std::vector<uint32_t> micros_;
  uint64_t failures_ = 0;
};

// One slow connection: a head, a byte a second, from its own loopback address.
class Dripper : public std::enable_shared_from_this<Dripper> {
 public:
  Dripper(asio::io_context& io, const Settings& settings, int index, const std::atomic<bool>& stop)
      : socket_(asio::make_strand(io)),
        timer_(socket_.get_executor()),
        settings_(settings),
        index_(index),
        stop_(stop) {}

  void Start() { Connect(); }

 private:
  void Connect() {
    if (stop_) return;
    error_code error;
    socket_.close(error);
    socket_.open(tcp::v4(), error);
    auto source = asio::ip::make_address_v4(0x7f000002u + static_cast<uint32_t>(index_ / 100));
    socket_.bind(tcp::endpoint(source, 0), error);
    socket_.async_connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), settings_.port),
                          [self = shared_from_this()](error_code connectError) {
                            if (connectError) return self->Later([self] { self->Connect(); });
                            self->Write("POST /qb_report/ads_imp/top_on HTTP/1.1\r\nHost: t\r\nX-Slow: ");
                          });
  }

  void Write(std::string bytes) {
    text_ = std::move(bytes);
    asio::async_write(socket_, asio::buffer(text_), [self = shared_from_this()](error_code error, size_t) {
      if (error) return self->Connect();  // closed by the server's deadline: dial again
      self->Later([self] { self->Write("a"); });
    });
  }

  template <class Then>
  void Later(Then then) {
    if (stop_) return;
    timer_.expires_after(std::chrono::seconds(1));
    timer_.async_wait([then](error_code error) {
      if (!error) then();
    });
  }

  tcp::socket socket_;
  asio::steady_timer timer_;
  const Settings& settings_;
  int index_;
  const std::atomic<bool>& stop_;
  std::string text_;
};

Settings Parse(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    if (name == "--login" || name == "--report") {
      (name == "--login" ? settings.login : settings.report) = true;
      continue;
    }
    if (i + 1 >= argc) break;
    std::string value = argv[++i];
    if (name == "--port") settings.port = static_cast<unsigned short>(std::atoi(value.c_str()));
    if (name == "--connections") settings.connections = std::atoi(value.c_str());
    if (name == "--seconds") settings.seconds = std::atof(value.c_str());
    if (name == "--path") settings.path = value;
    if (name == "--slow") settings.slow = std::atoi(value.c_str());
    if (name == "--threads") settings.threads = std::atoi(value.c_str());
  }
  if (settings.login && settings.path == "/qb_auth/timestamp") settings.path = "/qb_auth/auth_user";
  if (settings.report && settings.path == "/qb_auth/timestamp") settings.path = "/qb_report/activities/user_active";
  return settings;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings = Parse(argc, argv);
  if (settings.port == 0) {
    std::fprintf(
        stderr,
        "usage: HttpLoad --port P [--connections C] [--seconds S] [--path PATH] [--login|--report] [--slow N]\n");
    return 2;
  }
  Totals totals;
  auto io = std::make_unique<asio::io_context>();
  std::atomic<bool> stop{false};
  for (int i = 0; i < settings.slow; ++i) std::make_shared<Dripper>(*io, settings, i, stop)->Start();
  std::vector<std::thread> threads;
  auto guard = asio::make_work_guard(*io);
  for (int i = 0; i < settings.threads; ++i) threads.emplace_back([&io] { io->run(); });
  if (settings.slow > 0) std::this_thread::sleep_for(std::chrono::seconds(2));  // all attached

  Clock::time_point begin = Clock::now();
  Clock::time_point end =
      begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
  for (int i = 0; i < settings.connections; ++i) std::make_shared<Client>(*io, settings, i, end, totals)->Start();
  std::this_thread::sleep_for(end - Clock::now() + std::chrono::milliseconds(200));
  stop = true;
  guard.reset();
  io->stop();
  for (std::thread& thread : threads) thread.join();
  int64_t unanswered = totals.inFlight;
  io.reset();  // the clients go with their pending handlers, adding their figures to the totals
  double elapsed = std::chrono::duration<double>(end - begin).count();

  std::vector<uint32_t>& micros = totals.micros;
  std::sort(micros.begin(), micros.end());
  double p99 = micros.empty() ? 0 : micros[std::min(micros.size() - 1, micros.size() * 99 / 100)] / 1000.0;
  // A request still unanswered at the end counts as failed: a stalled server must not look fast.
  std::printf("requests %zu rps %.0f p99_ms %.3f failures %llu\n", micros.size(), micros.size() / elapsed, p99,
              static_cast<unsigned long long>(totals.failures + static_cast<uint64_t>(unanswered)));
  return 0;
}
