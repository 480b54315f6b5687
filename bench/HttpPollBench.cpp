// What the HTTP client costs the frame: the time of one Poll per frame at 60 frames a second
// while 50 requests are kept in flight (each completion sends the next one at once) against a
// server on 127.0.0.1 in this process that answers without delay. Variants: small (256 B) and
// large (64 KiB) bodies, with the per-host limit at the game's 6 (the rest queue for a
// connection) and at 50 (all on the wire at once). Reports p50/p99/max per frame and the cost
// per completion; the goal is that no frame spends more than 2 ms in the poll.
//
// The cost follows the completions of the frame, not the requests waiting, and the per-host
// limit caps those: a connection finishes about one request per frame. Loopback makes each one
// dearer than a real network would: the peer's side of TCP runs inside the client's own sends.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/HttpClient.h"

namespace {

using namespace std::chrono_literals;

constexpr int kInFlight = 50;
constexpr int kGamePerHost = 6;  // the network record's MaxConnectionPerServer
constexpr int kFrames = 300;     // five seconds of frames per variant
constexpr auto kFrame = std::chrono::microseconds(16667);
constexpr double kBudgetMs = 2.0;

// The peer: answers /body/N with N bytes, keeps connections open like a production server.
class PeerServer {
 public:
  PeerServer() {
    server_.new_task_queue = [] { return new httplib::ThreadPool(kInFlight + 14); };
    server_.set_keep_alive_max_count(1000);
    server_.set_tcp_nodelay(true);
    server_.Get(R"(/body/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~PeerServer() {
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

PeerServer& Peer() {
  static PeerServer server;
  return server;
}

double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  auto rank = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank), samples.end());
  return samples[rank];
}

struct Result {
  std::string name;
  double p99Ms = 0;
  double maxMs = 0;
  double completionsPerFrame = 0;
};
std::vector<Result> results;

void BM_HttpPollPerFrame(benchmark::State& state) {
  const auto bodyBytes = static_cast<size_t>(state.range(0));
  http::HttpClient client({.maxConnectionsPerHost = static_cast<int>(state.range(1))});
  const std::string url = Peer().Url("/body/" + std::to_string(bodyBytes));

  int64_t completed = 0, failed = 0;
  bool stopping = false;
  std::function<void()> sendOne = [&] {
    client.Send({.url = url}, [&](http::HttpResponse response) {
      if (stopping) return;
      ++completed;
      failed += response.IsHttpSuccess() && response.body.size() == bodyBytes ? 0 : 1;
      sendOne();
    });
  };
  for (int i = 0; i < kInFlight; ++i) sendOne();

  std::vector<double> samplesMs;
  samplesMs.reserve(kFrames);
  for (auto _ : state) {
    auto frameStart = std::chrono::steady_clock::now();
    client.Poll();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - frameStart;
    state.SetIterationTime(took.count());
    samplesMs.push_back(took.count() * 1e3);
    std::this_thread::sleep_until(frameStart + kFrame);  // the rest of the frame: game and drawing
  }
  stopping = true;
  client.AbortAll();
  client.Poll();

  if (failed > 0) state.SkipWithError("some requests did not finish with the full body");
  if (samplesMs.empty()) return;
  double totalMs = 0;
  for (double ms : samplesMs) totalMs += ms;
  std::string name = "body " + std::to_string(bodyBytes) + " B, " + std::to_string(state.range(1)) + " per host";
  Result result{name, Percentile(samplesMs, 0.99), *std::max_element(samplesMs.begin(), samplesMs.end()),
                static_cast<double>(completed) / static_cast<double>(samplesMs.size())};
  state.counters["p50_ms"] = Percentile(samplesMs, 0.50);
  state.counters["p99_ms"] = result.p99Ms;
  state.counters["max_ms"] = result.maxMs;
  state.counters["completions/frame"] = result.completionsPerFrame;
  state.counters["us/completion"] = completed ? totalMs * 1e3 / static_cast<double>(completed) : 0;
  results.push_back(result);
}

BENCHMARK(BM_HttpPollPerFrame)
    ->ArgNames({"body", "per_host"})
    ->Args({256, kGamePerHost})
    ->Args({64 * 1024, kGamePerHost})
    ->Args({256, kInFlight})
    ->Args({64 * 1024, kInFlight})
    ->UseManualTime()
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::printf("HttpPoll: %d requests in flight against 127.0.0.1, one poll per %.1f ms frame, %d frames per run\n",
              kInFlight, kFrame.count() / 1e3, kFrames);
  Peer();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const Result& r : results)
    std::printf("HttpPoll %s: worst frame %.3f ms, p99 %.3f ms, %.1f completions a frame (budget %.1f ms: %s)\n",
                r.name.c_str(), r.maxMs, r.p99Ms, r.completionsPerFrame, kBudgetMs,
                r.maxMs <= kBudgetMs ? "met" : "MISSED");
  return 0;
}
