// OpsRollup: the operations page's figures of UTC days that are over, kept per day in the store
// (ops_daily, with ops_days naming the days kept), so that a year of figures reads a few
// thousand kept counts instead of a year of sessions and reports; only the days not yet over
// (and any day not kept yet) are counted from the tables. Store-neutral: the SQL is the same on
// both stores, run through the store's own connection inside one snapshot.
//
// When a kept day would go stale:
// - reports and logins are stamped with the server's clock, so a day gets no new rows once it
//   is over; kSettleMilliseconds past midnight covers requests in flight and servers sharing a
//   database whose clocks differ a little;
// - retention removes old reports: it notes the last day it touched (ops_purged), and report
//   figures of that day and before are counted from what is left, never from the kept ones;
// - sessions are pruned at login: a kept day keeps the logins it had when it was kept;
// - rows written for past days by a bulk copy (seed-demo, migrate) are followed by Forget.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "OpsFigures.h"

class OpsRollup {
 public:
  static constexpr int64_t kDayMilliseconds = 86'400'000;
  static constexpr int64_t kSettleMilliseconds = 15 * 60 * 1000;

  // One query of the store's snapshot, its integer parameters in order; rows are (day, key, count).
  using Select = std::function<std::vector<OpsCount>(const OpsQuery& query, const std::vector<int64_t>& params)>;

  // Counts of days over but not kept yet, found by a read: the store keeps them (Keep*).
  struct Fill {
    std::vector<int64_t> days;                     // ascending
    std::vector<std::pair<int, OpsCount>> counts;  // (series, count) of those days

    bool Empty() const { return days.empty(); }
  };

  // The figures of [from, to) (UTC milliseconds) at `now`: kept days from the rollup, the rest
  // counted by kOpsQueries; the days found missing go to `fill`. All reads through `select`.
  static OpsFigures Read(const Select& select, int64_t from, int64_t to, int64_t now, Fill& fill);

  // The figures of [from, to) counted from the tables alone, through `select`.
  static OpsFigures ReadLive(const Select& select, int64_t from, int64_t to);

  // The first day not over at `now`.
  static int64_t FirstOpenDay(int64_t now);
  // The last day that a purge of the reports received before `cutoff` touches.
  static int64_t LastPurgedDay(int64_t cutoff);

  // --- SQL of the rollup's tables, the same on both stores.
  static const OpsQuery kKeptDays;    // (day) kept in [$1, $2)
  static const OpsQuery kKeptCounts;  // (day, key, value) of series $1 in [$2, $3)
  static const OpsQuery kPurgedDay;   // the last day a purge touched, or -1
  // $1: the day; changes nothing when kept already
  static constexpr const char* kKeepDay = "INSERT INTO ops_days (day) VALUES ($1) ON CONFLICT DO NOTHING";
  // $1 day, $2 series, $3 key, $4 value
  static constexpr const char* kKeepCount =
      "INSERT INTO ops_daily (day, series, key, value) VALUES ($1, $2, $3, $4) ON CONFLICT DO NOTHING";
  // $1: LastPurgedDay of the cutoff
  static constexpr const char* kNotePurge = "INSERT INTO ops_purged (day) VALUES ($1) ON CONFLICT DO NOTHING";
  // every kept day (rows of past days were written)
  static constexpr const char* kForget = "DELETE FROM ops_daily; DELETE FROM ops_days";
};
