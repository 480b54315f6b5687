// What the operations page's figures cost on a big database: a fortnight and a whole year of
// figures of IT_OPS_BENCH_PLAYERS made-up players (default 20 000, so that scripts/bench stays
// short) who joined over a year, with their logins and reports, seeded once by seed-demo into
// IT_OPS_BENCH_DB (an SQLite file or a PostgreSQL URI; default a file in IT_OPS_BENCH_DIR, else
// the system's temporary folder). Each range is read three ways in the same run: by the plain
// queries of the tables (the peer, ReadOpsFigures), through the kept days when none is kept yet
// (the first read, which counts and keeps them), and through the kept days again (every later
// read). The ratios against the peer close the output.
//
// The page's measure at scale (server/README.md; a database of 12 GiB on SQLite, seeded once):
//   IT_OPS_BENCH_PLAYERS=1000000 IT_OPS_BENCH_DIR=build/release build/release/bench/bin/OpsFiguresBench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "OpsRange.h"
#include "OpsRollup.h"
#include "SeedDemoCommand.h"
#include "TrainerStore.h"

namespace {

constexpr int64_t kNow = 1'767'225'600'000 + 12 * 3'600'000;  // 2026-01-01 12:00, fixed so that a kept file stays valid
constexpr int64_t kDay = OpsRange::kDayMilliseconds;

int64_t Players() {
  const char* text = std::getenv("IT_OPS_BENCH_PLAYERS");
  return text ? std::atoll(text) : 20'000;
}

std::string Database() {
  if (const char* uri = std::getenv("IT_OPS_BENCH_DB")) return uri;
  const char* folder = std::getenv("IT_OPS_BENCH_DIR");
  std::filesystem::path path = folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path();
  return (path / ("it-ops-days-" + std::to_string(Players()) + ".db")).string();
}

// The store of the seeded database, seeded on first use.
TrainerStore& Store() {
  static std::unique_ptr<TrainerStore> store;
  if (store) return *store;
  std::string database = Database();
  store = OpenTrainerStore(database);
  if (store->ReadOpsFigures(0, 0).Total(OpsSeries::kPlayers) == 0) {
    std::cerr << "seeding " << Players() << " players over 365 days into " << database << " (once)\n";
    SeedDemoCounts counts =
        SeedDemo({.database = database, .players = Players(), .days = 365, .now = kNow, .progress = &std::cerr});
    std::cerr << counts.sessions << " logins, " << counts.activities << " active-user reports, " << counts.impressions
              << " ad impressions\n";
  }
  return *store;
}

// Forgets the kept days, so that the next read counts them all again: a seeding of no player
// does only that.
void ForgetKeptDays() { SeedDemo({.database = Database(), .players = 0, .days = 1, .now = kNow}); }

OpsRange LastDays(int64_t days) { return OpsRange{kNow / kDay - days + 1, days}; }

void ReadCounted(benchmark::State& state, int64_t days) {
  OpsRange range = LastDays(days);
  TrainerStore& store = Store();  // seeded before the clock runs
  for (auto _ : state) benchmark::DoNotOptimize(store.ReadOpsFigures(range.FromMilliseconds(), range.ToMilliseconds()));
}

void ReadFirst(benchmark::State& state, int64_t days) {
  OpsRange range = LastDays(days);
  TrainerStore& store = Store();
  for (auto _ : state) {
    state.PauseTiming();
    ForgetKeptDays();
    state.ResumeTiming();
    benchmark::DoNotOptimize(store.ReadOpsFiguresAt(range.FromMilliseconds(), range.ToMilliseconds(), kNow));
  }
}

void ReadKept(benchmark::State& state, int64_t days) {
  OpsRange range = LastDays(days);
  TrainerStore& store = Store();
  store.ReadOpsFiguresAt(range.FromMilliseconds(), range.ToMilliseconds(), kNow);  // keeps the past days
  for (auto _ : state)
    benchmark::DoNotOptimize(store.ReadOpsFiguresAt(range.FromMilliseconds(), range.ToMilliseconds(), kNow));
}

void BM_OpsFortnightCounted(benchmark::State& state) { ReadCounted(state, 14); }
void BM_OpsFortnightFirstRead(benchmark::State& state) { ReadFirst(state, 14); }
void BM_OpsFortnightKept(benchmark::State& state) { ReadKept(state, 14); }
void BM_OpsYearCounted(benchmark::State& state) { ReadCounted(state, 365); }
void BM_OpsYearFirstRead(benchmark::State& state) { ReadFirst(state, 365); }
void BM_OpsYearKept(benchmark::State& state) { ReadKept(state, 365); }

// Keeps each benchmark's time per read for the ratios.
class TimeReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (!run.error_occurred)  // named without the "/real_time" of the runs
        milliseconds[run.benchmark_name().substr(0, run.benchmark_name().find('/'))] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> milliseconds;
};

void PrintRatios(const std::map<std::string, double>& times) {
  std::printf("OpsFigures at %lld players (%s):\n", static_cast<long long>(Players()),
              IsPostgresUri(Database()) ? "PostgreSQL" : "SQLite");
  for (const char* range : {"Fortnight", "Year"}) {
    auto counted = times.find(std::string("BM_Ops") + range + "Counted");
    if (counted == times.end()) continue;
    for (const char* way : {"FirstRead", "Kept"}) {
      auto ours = times.find(std::string("BM_Ops") + range + way);
      if (ours == times.end() || ours->second <= 0) continue;
      std::printf("OpsFigures ratio %-9s %-9s %8.1fx faster than counting (%9.2f ms vs %9.2f ms)\n", range, way,
                  counted->second / ours->second, ours->second, counted->second);
    }
  }
}

}  // namespace

BENCHMARK(BM_OpsFortnightCounted)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpsFortnightFirstRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_OpsFortnightKept)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpsYearCounted)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpsYearFirstRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OpsYearKept)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintRatios(reporter.milliseconds);
  return 0;
}
