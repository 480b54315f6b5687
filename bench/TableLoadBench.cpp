// What loading the eight game tables costs at start-up: every table read through
// AutoCsvReaderManager from a fresh manager. "Cold" also reads the files from disk (the engine's
// resource cache emptied first), "Parse" only parses and converts the texts already loaded.
// Goal: all eight tables in at most 5 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "BenchEngine.h"
#include "config/AutoCsvReaderManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "ui/Singleton.h"

namespace {

constexpr double kGoalMs = 5.0;
double coldMeanMs = 0;

void LoadAllTables() {
  AutoCsvReaderManager& tables = AutoCsvReaderManager::Instance();
  benchmark::DoNotOptimize(&tables.BaseConfigCSVAutoModelNative());
  benchmark::DoNotOptimize(&tables.BigNumUnitCSVAutoModelDic());
  benchmark::DoNotOptimize(&tables.MilestoneConfigCSVAutoModelDic());
  benchmark::DoNotOptimize(&tables.OfflineRewardConfigCSVAutoModelList());
  benchmark::DoNotOptimize(&tables.QuestionConfigCSVAutoModelDic());
  benchmark::DoNotOptimize(&tables.ShopCoinConfigCSVAutoModelDic());
  benchmark::DoNotOptimize(&tables.TipsConfigCSVAutoModelList());
  benchmark::DoNotOptimize(&tables.TrainerConfigCSVAutoModelDic());
}

// Times each load by hand, so that dropping the previous tables is not part of it.
void LoadFresh(benchmark::State& state, bool fromDisk) {
  double totalSeconds = 0;
  for (auto _ : state) {
    SingletonRegistry::DestroyAll();
    if (fromDisk) engine::Engine::Current().GetResources().UnloadAll();
    const auto start = std::chrono::steady_clock::now();
    LoadAllTables();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    totalSeconds += took.count();
  }
  const double meanMs = totalSeconds * 1e3 / static_cast<double>(state.iterations());
  state.counters["mean_ms"] = meanMs;
  if (fromDisk) coldMeanMs = meanMs;
}

void BM_LoadAllTablesCold(benchmark::State& state) { LoadFresh(state, true); }
void BM_LoadAllTablesParse(benchmark::State& state) { LoadFresh(state, false); }

BENCHMARK(BM_LoadAllTablesCold)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAllTablesParse)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::BenchEngine engine("tables");

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SingletonRegistry::DestroyAll();
  if (coldMeanMs > 0)
    std::printf("Tables: all eight loaded in %.3f ms from disk (goal <= %.1f ms: %s)\n", coldMeanMs, kGoalMs,
                coldMeanMs <= kGoalMs ? "met" : "MISSED");
  return 0;
}
