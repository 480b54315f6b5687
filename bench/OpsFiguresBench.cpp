// What the operations page's figures cost on a big database: a fortnight and a whole year of
// figures read from an SQLite file of IT_OPS_BENCH_PLAYERS made-up players (default a million)
// who joined over a year, with their logins and reports (seeded once, kept in
// IT_OPS_BENCH_DIR, default the system's temporary folder). The peer is the same file without
// the page's indexes, measured in the same run: the ratio is what the indexes buy. Both run the
// store's own SQL (kOpsQueries).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "OpsFigures.h"
#include "OpsRange.h"
#include "SeedDemoCommand.h"
#include "SqliteDatabase.h"

namespace {

constexpr int64_t kNow = 1'767'225'600'000;  // 2026-01-01, fixed so that a kept file stays valid

int64_t Players() {
  const char* text = std::getenv("IT_OPS_BENCH_PLAYERS");
  return text ? std::atoll(text) : 1'000'000;
}

std::filesystem::path Folder() {
  const char* text = std::getenv("IT_OPS_BENCH_DIR");
  return text ? std::filesystem::path(text) : std::filesystem::temp_directory_path();
}

// The seeded file and its copy without the page's indexes, made when missing.
std::filesystem::path Database(bool indexed) {
  std::filesystem::path seeded = Folder() / ("it-ops-bench-" + std::to_string(Players()) + ".db");
  std::filesystem::path bare = Folder() / ("it-ops-bench-" + std::to_string(Players()) + "-bare.db");
  if (!std::filesystem::exists(seeded)) {
    std::cerr << "seeding " << Players() << " players over 365 days into " << seeded << " (once)\n";
    SeedDemoCounts counts = SeedDemo({.database = seeded.string(), .players = Players(), .days = 365, .now = kNow});
    std::cerr << counts.sessions << " logins, " << counts.activities << " active-user reports, " << counts.impressions
              << " ad impressions\n";
  }
  if (!std::filesystem::exists(bare)) {
    { SqliteDatabase(seeded).Execute("PRAGMA wal_checkpoint(TRUNCATE)"); }
    std::filesystem::copy_file(seeded, bare);
    SqliteDatabase db(bare);
    db.Execute(
        "DROP INDEX users_by_create_time; DROP INDEX users_by_utype; DROP INDEX sessions_by_create_time;"
        " DROP INDEX users_country_of_uid; DROP INDEX user_activities_by_time_uid; DROP INDEX "
        "ad_impressions_by_time_kind");
  }
  return indexed ? seeded : bare;
}

// The store's queries on a plain connection: opening the store would make the peer's indexes again.
void ReadFigures(benchmark::State& state, bool indexed, int64_t days) {
  static std::unique_ptr<SqliteDatabase> databases[2];
  std::unique_ptr<SqliteDatabase>& db = databases[indexed ? 1 : 0];
  if (!db) db = std::make_unique<SqliteDatabase>(Database(indexed));
  OpsRange range{kNow / OpsRange::kDayMilliseconds - days + 1, days};
  for (auto _ : state) {
    int64_t rows = 0;
    for (const OpsQuery& query : kOpsQueries) {
      SqliteStatement& select = db->Prepare(query.sql);
      if (query.ranged) select.Bind(1, range.FromMilliseconds()).Bind(2, range.ToMilliseconds());
      while (select.Step()) rows += select.Integer(2);
      select.Reset();
    }
    benchmark::DoNotOptimize(rows);
  }
}

void BM_OpsFiguresFortnight(benchmark::State& state) { ReadFigures(state, true, 14); }
void BM_OpsFiguresFortnightWithoutIndexes(benchmark::State& state) { ReadFigures(state, false, 14); }
void BM_OpsFiguresYear(benchmark::State& state) { ReadFigures(state, true, 365); }
void BM_OpsFiguresYearWithoutIndexes(benchmark::State& state) { ReadFigures(state, false, 365); }

}  // namespace

BENCHMARK(BM_OpsFiguresFortnight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpsFiguresFortnightWithoutIndexes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpsFiguresYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpsFiguresYearWithoutIndexes)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
