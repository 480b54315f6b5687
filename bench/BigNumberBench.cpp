// What the economy's big-number operations cost, against break_infinity.js 2.2.0 on Node with
// the same operands and operations (bench/peers/break_infinity_bench.js): addition of numbers
// whose counts of thousands differ by 0 to 9, multiplication by a growth factor, comparison,
// and the display text. scripts/bench runs the peer first and passes its results in the file
// named by IT_BENCH_PEERS (a folder holding break_infinity.json); the ratios close the output.
// Goals: add and multiply at least 5 times the peer's throughput, compare 3 times, ToString 1.5.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "core/BigNumber.h"
#include "core/BigNumberManager.h"

namespace {

constexpr size_t kPairs = 4096;
constexpr uint32_t kSeed = 2463534242u;
constexpr double kFactor = 1.09;

struct Pair {
  BigNumber a, b;
};

// The peer's sequence exactly (xorshift32), so both sides compute on the same values.
std::vector<Pair> MakeOperands() {
  uint32_t x = kSeed;
  auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
  };
  std::vector<Pair> pairs(kPairs);
  for (Pair& pair : pairs) {
    const double mantissaA = 1 + 999 * (next() / 4294967296.0);
    const double mantissaB = 1 + 999 * (next() / 4294967296.0);
    const int32_t unitsA = 10 + static_cast<int32_t>(next() % 200);
    const uint32_t step = next();
    const int32_t delta = static_cast<int32_t>(step % 10);
    pair.a.SetNumber(mantissaA, unitsA);
    pair.b.SetNumber(mantissaB, (step & 16) ? unitsA + delta : unitsA - delta);
  }
  return pairs;
}

const std::vector<Pair>& Operands() {
  static const std::vector<Pair> pairs = MakeOperands();
  return pairs;
}

void BM_Add(benchmark::State& state) {
  const std::vector<Pair>& pairs = Operands();
  for (auto _ : state) {
    for (const Pair& pair : pairs) {
      BigNumber sum = pair.a;
      sum.Add(pair.b);
      benchmark::DoNotOptimize(sum);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pairs.size()));
}

void BM_Multiply(benchmark::State& state) {
  const std::vector<Pair>& pairs = Operands();
  for (auto _ : state) {
    for (const Pair& pair : pairs) {
      BigNumber grown = pair.a;
      grown.Multiply(kFactor);
      benchmark::DoNotOptimize(grown);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pairs.size()));
}

void BM_Compare(benchmark::State& state) {
  const std::vector<Pair>& pairs = Operands();
  for (auto _ : state) {
    for (const Pair& pair : pairs) {
      // Copies, since a comparison may normalise both sides in place.
      BigNumber a = pair.a, b = pair.b;
      benchmark::DoNotOptimize(a.IsBiggerThan(b));
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pairs.size()));
}

void BM_ToString(benchmark::State& state) {
  const std::vector<Pair>& pairs = Operands();
  for (auto _ : state) {
    for (const Pair& pair : pairs) {
      BigNumber shown = pair.a;
      std::string text = shown.ToString();
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pairs.size()));
}

BENCHMARK(BM_Add);
BENCHMARK(BM_Multiply);
BENCHMARK(BM_Compare);
BENCHMARK(BM_ToString);

// Keeps each benchmark's operations per second for the ratios.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      auto rate = run.counters.find("items_per_second");
      if (!run.error_occurred && rate != run.counters.end()) rates[run.benchmark_name()] = rate->second.value;
    }
  }
  std::map<std::string, double> rates;
};

struct Goal {
  const char* benchmark;
  const char* peerKey;
  double ratio;
};
constexpr Goal kGoals[] = {{"BM_Add", "add", 5},
                           {"BM_Multiply", "multiply", 5},
                           {"BM_Compare", "compare", 3},
                           {"BM_ToString", "toString", 1.5}};

void PrintRatios(const std::map<std::string, double>& rates) {
  const char* folder = std::getenv("IT_BENCH_PEERS");
  const std::filesystem::path file = folder ? std::filesystem::path(folder) / "break_infinity.json" : "";
  std::ifstream in(file);
  if (!folder || !in) {
    std::printf("BigNumber: no peer results (scripts/bench runs break_infinity.js and sets IT_BENCH_PEERS)\n");
    return;
  }
  const nlohmann::json peer = nlohmann::json::parse(in);
  std::printf("BigNumber against %s on Node %s, %zu operand pairs:\n", peer.value("peer", "?").c_str(),
              peer.value("node", "?").c_str(), kPairs);
  for (const Goal& goal : kGoals) {
    auto ours = rates.find(goal.benchmark);
    const double theirs = peer["opsPerSecond"].value(goal.peerKey, 0.0);
    if (ours == rates.end() || theirs <= 0) continue;
    const double ratio = ours->second / theirs;
    std::printf("BigNumber ratio %-8s %6.1fx (%7.1f M/s vs %6.1f M/s; goal >= %.1fx: %s)\n", goal.peerKey, ratio,
                ours->second / 1e6, theirs / 1e6, goal.ratio, ratio >= goal.ratio ? "met" : "MISSED");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The unit suffixes come from the shipped unit table, read through a running engine.
  bench::BenchEngine engine("bignumber");
  BigNumberManager::Instance();

  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintRatios(reporter.rates);
  return 0;
}
