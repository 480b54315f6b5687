// OpsFigures: what the operations page shows of the store, for a range of UTC days: counts by
// day and by a key (a country, an ad format, …), read by the same SQL on either store
// (kOpsQueries), so that both stores answer alike. Plain data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One count: of the UTC day `day` (days since 1970; -1 for counts of no day) and of `key`
// (empty for counts of no key).
struct OpsCount {
  int64_t day = -1;
  std::string key;
  int64_t count = 0;

  bool operator==(const OpsCount&) const = default;
};

// Kept days store a series by its number (OpsRollup): new series go at the end.
enum class OpsSeries : int {
  kNewPlayers,    // users created per day
  kDailyActive,   // distinct users of the active-user reports per day
  kLogins,        // sessions started per day, by country
  kAdFormats,     // impressions per day, by format (category)
  kAdPlacements,  // impressions per day, by the game's place of the ad
  kAdNetworks,    // impressions per day, by ad network (the records' only figure of earnings)
  kUserTypes,     // all users, by user type
  kPlayers,       // all users
  kCount
};

struct OpsFigures {
  std::vector<OpsCount> series[static_cast<int>(OpsSeries::kCount)];
  int64_t databaseBytes = 0;

  std::vector<OpsCount>& operator[](OpsSeries which) { return series[static_cast<int>(which)]; }
  const std::vector<OpsCount>& operator[](OpsSeries which) const { return series[static_cast<int>(which)]; }
  // The sum of a series' counts.
  int64_t Total(OpsSeries which) const;
};

// The SQL of each series, in OpsSeries order. Each selects (day, key, count); a ranged one
// takes the start ($1, inclusive) and end ($2, exclusive) of the range in UTC milliseconds,
// $1 written first (SQLite numbers named parameters by first use). Every one runs on an index.
struct OpsQuery {
  const char* name;  // the prepared statement's, on PostgreSQL
  const char* sql;
  bool ranged;
};
extern const OpsQuery kOpsQueries[static_cast<int>(OpsSeries::kCount)];
