// SeedDemoCommand: `trainer-server seed-demo --db FILE|URI --players N --days D`: fills a
// database (created when missing) with plausible made-up players who joined over the last D
// days, their logins, active-user reports and ad impressions, so that the operations page can
// be looked at and measured. The same seed gives the same data. Rows go in large batches (an
// SQLite file without a sync per row), so a million players take minutes, not hours.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

struct SeedDemoOptions {
  std::string database;
  int64_t players = 1000;
  int64_t days = 30;
  uint64_t seed = 1;
  int64_t now = 0;  // UTC milliseconds of "today"; 0: the system clock
};

// What was written.
struct SeedDemoCounts {
  int64_t players = 0, sessions = 0, activities = 0, impressions = 0;
};

SeedDemoCounts SeedDemo(const SeedDemoOptions& options);

// `argv[0]` is "seed-demo". Returns the exit status: 0 filled, 1 failed, 2 bad usage.
int RunSeedDemoCommand(int argc, char** argv, std::ostream& out, std::ostream& err);
