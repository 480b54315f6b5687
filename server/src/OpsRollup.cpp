#include "OpsRollup.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

constexpr int64_t kDay = OpsRollup::kDayMilliseconds;

// The series counted from the report tables, which retention thins.
bool IsReportSeries(int series) {
  auto which = static_cast<OpsSeries>(series);
  return which == OpsSeries::kDailyActive || which == OpsSeries::kAdFormats || which == OpsSeries::kAdPlacements ||
         which == OpsSeries::kAdNetworks;
}

int64_t FloorDiv(int64_t value, int64_t by) { return value / by - (value % by < 0 ? 1 : 0); }
int64_t CeilDiv(int64_t value, int64_t by) { return -FloorDiv(-value, by); }

struct DayRun {
  int64_t first, end;  // days [first, end)
};

std::vector<DayRun> MissingRuns(const std::set<int64_t>& days, int64_t first, int64_t end) {
  std::vector<DayRun> runs;
  for (int64_t day = first; day < end; ++day) {
    if (days.contains(day)) continue;
    if (!runs.empty() && runs.back().end == day)
      runs.back().end = day + 1;
    else
      runs.push_back({day, day + 1});
  }
  return runs;
}

// Counts of a ranged series over [from, to) milliseconds, appended to `out`; nothing for an empty range.
void CountLive(const OpsRollup::Select& select, int series, int64_t from, int64_t to, std::vector<OpsCount>& out) {
  if (from >= to) return;
  std::vector<OpsCount> rows = select(kOpsQueries[series], {from, to});
  out.insert(out.end(), rows.begin(), rows.end());
}

// What a read takes from where: [first, end) are the whole days of the range that are over.
struct Plan {
  int64_t from, to, first, end = 0, purged = -1;
  std::set<int64_t> kept{};
  std::vector<DayRun> missing{};
};

std::vector<OpsCount> ReadSeries(const OpsRollup::Select& select, int series, const Plan& plan, OpsRollup::Fill& fill) {
  std::vector<OpsCount> out;
  // Report figures of days that retention touched are what is left of them.
  int64_t keptFrom = IsReportSeries(series) ? std::clamp(plan.purged + 1, plan.first, plan.end) : plan.first;
  CountLive(select, series, plan.from, std::min(plan.to, plan.first * kDay), out);
  CountLive(select, series, plan.first * kDay, keptFrom * kDay, out);
  for (const DayRun& run : plan.missing) {
    std::vector<OpsCount> counted;
    CountLive(select, series, run.first * kDay, run.end * kDay, counted);
    for (const OpsCount& count : counted) {
      fill.counts.emplace_back(series, count);
      if (count.day >= keptFrom) out.push_back(count);
    }
  }
  for (const OpsCount& count : select(OpsRollup::kKeptCounts, {series, keptFrom, plan.end}))
    if (plan.kept.contains(count.day)) out.push_back(count);
  CountLive(select, series, std::max(plan.from, plan.end * kDay), plan.to, out);
  std::sort(out.begin(), out.end(),
            [](const OpsCount& a, const OpsCount& b) { return std::tie(a.day, a.key) < std::tie(b.day, b.key); });
  return out;
}

}  // namespace

const OpsQuery OpsRollup::kKeptDays{"ops_kept_days",
                                    "SELECT day, '', 0 FROM ops_days WHERE day >= $1 AND day < $2 ORDER BY 1", true};
const OpsQuery OpsRollup::kKeptCounts{
    "ops_kept_counts",
    "SELECT day, key, value FROM ops_daily WHERE series = $1 AND day >= $2 AND day < $3 ORDER BY 1, 2", true};
const OpsQuery OpsRollup::kPurgedDay{"ops_purged_day", "SELECT coalesce(max(day), -1), '', 0 FROM ops_purged", false};

OpsFigures OpsRollup::ReadLive(const Select& select, int64_t from, int64_t to) {
  OpsFigures figures;
  for (int series = 0; series < static_cast<int>(OpsSeries::kCount); ++series)
    figures.series[series] = select(
        kOpsQueries[series], kOpsQueries[series].ranged ? std::vector<int64_t>{from, to} : std::vector<int64_t>{});
  return figures;
}

int64_t OpsRollup::FirstOpenDay(int64_t now) { return FloorDiv(now - kSettleMilliseconds, kDay); }

int64_t OpsRollup::LastPurgedDay(int64_t cutoff) { return FloorDiv(cutoff - 1, kDay); }

OpsFigures OpsRollup::Read(const Select& select, int64_t from, int64_t to, int64_t now, Fill& fill) {
  // Whole days of the range that are over: kept, or counted now and kept.
  Plan plan{.from = from, .to = to, .first = CeilDiv(from, kDay)};
  plan.end = std::max(plan.first, std::min(FloorDiv(to, kDay), FirstOpenDay(now)));
  for (const OpsCount& row : select(kKeptDays, {plan.first, plan.end})) plan.kept.insert(row.day);
  plan.missing = MissingRuns(plan.kept, plan.first, plan.end);
  plan.purged = select(kPurgedDay, {}).at(0).day;
  for (const DayRun& run : plan.missing)
    for (int64_t day = run.first; day < run.end; ++day) fill.days.push_back(day);

  OpsFigures figures;
  for (int series = 0; series < static_cast<int>(OpsSeries::kCount); ++series) {
    if (kOpsQueries[series].ranged)
      figures.series[series] = ReadSeries(select, series, plan, fill);
    else if (static_cast<OpsSeries>(series) != OpsSeries::kPlayers)
      figures.series[series] = select(kOpsQueries[series], {});
  }
  // All players are the sum of the types: one scan of the users saved.
  figures[OpsSeries::kPlayers] = {{-1, "", figures.Total(OpsSeries::kUserTypes)}};
  return figures;
}
