/*
 * Sums a series and holds the SQL that fills each one. The query table is indexed by OpsSeries, so
 * its entries must keep the order of the enum. Ranged queries turn milliseconds into a day number
 * by dividing by 86400000, so 172800000 falls on day 2, and they include the start of the range
 * but not its end. The two without a range select -1 as the day.
 */
#include "OpsFigures.h"

// An empty series gives 0. Daily counts are simply added, so for kDailyActive a user active on
// three days adds 3 to the total, not 1.
int64_t OpsFigures::Total(OpsSeries which) const {
  int64_t total = 0;
  for (const OpsCount& count : (*this)[which]) total += count.count;
  return total;
}

// Days are UTC: integer division of UTC milliseconds. A login is a session's start; sessions
// are pruned (expired, or past the newest few of a user), so long-gone days count fewer.
const OpsQuery kOpsQueries[static_cast<int>(OpsSeries::kCount)] = {
    {"ops_new_players",
     "SELECT create_time / 86400000, '', count(*) FROM users WHERE create_time >= $1 AND create_time < $2"
     " GROUP BY 1 ORDER BY 1",
     true},
    {"ops_daily_active",
     "SELECT receive_time / 86400000, '', count(DISTINCT uid) FROM user_activities"
     " WHERE receive_time >= $1 AND receive_time < $2 AND uid IS NOT NULL GROUP BY 1 ORDER BY 1",
     true},
    {"ops_logins",
     "SELECT s.create_time / 86400000, CASE WHEN u.country = '' THEN u.device_country ELSE u.country END, count(*)"
     " FROM sessions s JOIN users u ON u.uid = s.uid WHERE s.create_time >= $1 AND s.create_time < $2"
     " GROUP BY 1, 2 ORDER BY 1, 2",
     true},
    {"ops_ad_formats",
     "SELECT receive_time / 86400000, coalesce(category, ''), count(*) FROM ad_impressions"
     " WHERE receive_time >= $1 AND receive_time < $2 GROUP BY 1, 2 ORDER BY 1, 2",
     true},
    {"ops_ad_placements",
     "SELECT receive_time / 86400000, coalesce(ad_local_place, ''), count(*) FROM ad_impressions"
     " WHERE receive_time >= $1 AND receive_time < $2 GROUP BY 1, 2 ORDER BY 1, 2",
     true},
    {"ops_ad_networks",
     "SELECT receive_time / 86400000, coalesce(ad_platform, ''), count(*) FROM ad_impressions"
     " WHERE receive_time >= $1 AND receive_time < $2 GROUP BY 1, 2 ORDER BY 1, 2",
     true},
    {"ops_user_types", "SELECT -1, utype, count(*) FROM users GROUP BY 2 ORDER BY 2", false},
    {"ops_players", "SELECT -1, '', count(*) FROM users", false},
};
