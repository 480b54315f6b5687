// What the atomic save of the prefs costs: a save of 40 short values (temporary file, fsync,
// rename, folder fsync) against the same bytes written by a plain overwrite (open, write,
// close) in the same run. Reports p50/p99 per save; the goal is an atomic p99 of at most 5 ms.
// The files go to a fresh folder under the system's temporary folder (TMPDIR).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "platform/engine/FileSystem.h"
#include "platform/engine/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kValues = 40;
constexpr int kSaves = 2000;  // enough samples for a steady 99th percentile
constexpr double kGoalP99Ms = 5.0;

bench::BenchFolder& TheFolder() {
  static bench::BenchFolder folder("prefs");
  return folder;
}

std::map<std::string, std::string> ShortValues() {
  std::map<std::string, std::string> values;
  for (int i = 0; i < kValues; ++i) values["key_" + std::to_string(i)] = "value " + std::to_string(i * 37);
  return values;
}

// Each suite's percentiles in this run, for the closing ratios.
struct Summary {
  double p50Ms = 0;
  double p99Ms = 0;
};
Summary atomicSave;
Summary plainOverwrite;

double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  auto rank = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank), samples.end());
  return samples[rank];
}

// Times one call as this iteration's time and keeps it as a sample in milliseconds.
template <class Call>
void Timed(benchmark::State& state, std::vector<double>& samplesMs, Call call) {
  auto start = std::chrono::steady_clock::now();
  call();
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  state.SetIterationTime(took.count());
  samplesMs.push_back(took.count() * 1e3);
}

Summary ReportPercentiles(benchmark::State& state, const std::vector<double>& samplesMs) {
  Summary summary{Percentile(samplesMs, 0.50), Percentile(samplesMs, 0.99)};
  state.counters["p50_ms"] = summary.p50Ms;
  state.counters["p99_ms"] = summary.p99Ms;
  state.counters["max_ms"] = samplesMs.empty() ? 0 : *std::max_element(samplesMs.begin(), samplesMs.end());
  return summary;
}

void BM_PlayerPrefsAtomicSave(benchmark::State& state) {
  engine::PlayerPrefs prefs(TheFolder().Path() / "prefs.json");
  for (const auto& [key, value] : ShortValues()) prefs.SetString(key, value);
  std::vector<double> samplesMs;
  samplesMs.reserve(kSaves);
  bool flip = false;
  for (auto _ : state) {
    // Something changed, so every Save writes (an unchanged one returns at once).
    prefs.SetString("key_0", (flip = !flip) ? "value a" : "value b");
    bool saved = false;
    Timed(state, samplesMs, [&] { saved = prefs.Save(); });
    if (!saved) {
      state.SkipWithError("the save failed (see the log line)");
      break;
    }
  }
  atomicSave = ReportPercentiles(state, samplesMs);
}

// The peer: the same bytes, serialised the same way, written over the old file in place. Fast,
// and a crash in the middle leaves a torn file: the price the atomic save avoids.
void BM_PlainOverwrite(benchmark::State& state) {
  const fs::path file = TheFolder().Path() / "plain.json";
  std::map<std::string, std::string> values = ShortValues();
  engine::FileSystem& real = engine::FileSystem::Real();
  std::vector<double> samplesMs;
  samplesMs.reserve(kSaves);
  bool flip = false;
  for (auto _ : state) {
    values["key_0"] = (flip = !flip) ? "value a" : "value b";
    engine::FileResult result;
    Timed(state, samplesMs, [&] {
      nlohmann::json doc = nlohmann::json::object();
      for (const auto& [key, value] : values) doc[key] = value;
      engine::FileHandle handle;
      result = real.OpenForWriting(file, handle);
      if (result) result = real.Write(handle, doc.dump() + "\n");
      if (handle.descriptor >= 0) (void)real.Close(handle);
    });
    if (!result) {
      state.SkipWithError(result.Message().c_str());
      break;
    }
  }
  plainOverwrite = ReportPercentiles(state, samplesMs);
}

BENCHMARK(BM_PlayerPrefsAtomicSave)->UseManualTime()->Iterations(kSaves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainOverwrite)->UseManualTime()->Iterations(kSaves)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::printf("PlayerPrefs: %d short values per save, files in %s\n", kValues, TheFolder().Path().c_str());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (atomicSave.p99Ms > 0)
    std::printf("PlayerPrefs atomic save p99: %.3f ms (goal <= %.1f ms: %s)\n", atomicSave.p99Ms, kGoalP99Ms,
                atomicSave.p99Ms <= kGoalP99Ms ? "met" : "MISSED");
  // The p99 ratio moves with the disk's tail from run to run; the median one is the steady figure.
  if (atomicSave.p99Ms > 0 && plainOverwrite.p99Ms > 0) {
    std::printf(
        "PlayerPrefs ratio atomic / plain overwrite: %.1fx at p50 (%.3f vs %.3f ms), "
        "%.1fx at p99 (%.3f vs %.3f ms)\n",
        atomicSave.p50Ms / plainOverwrite.p50Ms, atomicSave.p50Ms, plainOverwrite.p50Ms,
        atomicSave.p99Ms / plainOverwrite.p99Ms, atomicSave.p99Ms, plainOverwrite.p99Ms);
  }
  return 0;
}
