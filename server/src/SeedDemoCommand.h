// SeedDemoCommand: `trainer-server seed-demo --db FILE|URI --players N --days D`: fills a
// database (created when missing) with plausible made-up players who joined over the last D
// days, their logins, active-user reports and ad impressions, so that the operations page can
// be looked at and measured. The same seed gives the same data. Rows go in large batches through
// statements prepared once (an SQLite file without a sync per commit; multi-row statements on
// PostgreSQL), so a million players and a year take minutes; progress goes to `progress`.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

struct SeedDemoOptions {
  std::string database;
  int64_t players = 1000;
  int64_t days = 30;
  uint64_t seed = 1;
  int64_t now = 0;                   // UTC milliseconds of "today"; 0: the system clock
  std::ostream* progress = nullptr;  // a line every few percent of the players, when given
};

// What was written.
struct SeedDemoCounts {
  int64_t players = 0, sessions = 0, activities = 0, impressions = 0;
};

SeedDemoCounts SeedDemo(const SeedDemoOptions& options);

// `argv[0]` is "seed-demo". Returns the exit status: 0 filled, 1 failed, 2 bad usage.
int RunSeedDemoCommand(int argc, char** argv, std::ostream& out, std::ostream& err);
