/*
 * Feeds a server with reports and afterwards checks that nothing it acknowledged was lost. Each
 * Load loop takes a report from the shared ReportSource, posts it and hands it back as answered or
 * unanswered, so a failed request returns to the source instead of vanishing. Once the loops have
 * ended, the acknowledged ids are compared with the ids read from the database.
 */
#include "server/ReportLoad.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "server/ServerFixture.h"

namespace servertest {

Report ReportSource::Next() {
  std::lock_guard lock(mutex_);
  if (!resend_.empty()) {  // the client's queue sends what got no reply first
    Report report = resend_.back();
    resend_.pop_back();
    return report;
  }
  int n = counter_++;
  Report report;
  // The counter cycles through three shapes: n = 0 gives one impression (unit-0-0), n = 1 gives
  // two (unit-1-0 and unit-1-1), n = 2 gives an active-user report with the moment 1700000000002.
  if (n % 3 == 2) {
    std::string id = std::to_string(1'700'000'000'000 + n);
    report = {"/qb_report/activities/user_active",
              Json{{"uid", "u"},
                   {"app_pkg", "p"},
                   {"app_id", "a"},
                   {"app_version", "1"},
                   {"platform", "Android"},
                   {"country", "US"},
                   {"timestamp_milli", id}}
                  .dump(),
              {id}};
  } else {
    Json records = Json::array();
    report.path = "/qb_report/ads_imp/top_on";
    for (int i = 0; i <= n % 3; ++i) {
      std::string id = "unit-" + std::to_string(n) + "-" + std::to_string(i);
      records.push_back({{"uid", "u"}, {"category", "banner"}, {"ad_unit", id}, {"ad_message", "impression"}});
      report.ids.push_back(id);
    }
    report.body = Json{{"record", records}}.dump();
  }
  return report;
}

void ReportSource::Answered(const Report& report) {
  std::lock_guard lock(mutex_);
  acknowledged_.insert(report.ids.begin(), report.ids.end());
}

void ReportSource::Unanswered(const Report& report) {
  std::lock_guard lock(mutex_);
  resend_.push_back(report);
}

void Load(int port, ReportSource& source, const std::atomic<bool>& stop) {
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  client.set_connection_timeout(1);
  client.set_read_timeout(3);
  while (!stop) {
    Report report = source.Next();
    httplib::Result result = client.Post(report.path.c_str(), report.body, "application/json");
    // A status other than 200 is treated like a missing reply: the report goes out again with the
    // same ids.
    if (result && result->status == 200)
      source.Answered(report);
    else
      source.Unanswered(report);
  }
}

std::multiset<std::string> StoredReportIds(const std::string& database) {
  std::vector<std::string> units = QueryColumn(database, "SELECT ad_unit FROM ad_impressions");
  std::vector<std::string> moments = QueryColumn(database, "SELECT timestamp_milli FROM user_activities");
  std::multiset<std::string> stored(units.begin(), units.end());
  stored.insert(moments.begin(), moments.end());
  return stored;
}

// Acknowledged() takes no lock, so call this only when no Load is running. An id stored twice is
// not missing.
size_t MissingAcknowledged(const ReportSource& source, const std::multiset<std::string>& stored) {
  size_t missing = 0;
  for (const std::string& id : source.Acknowledged()) missing += stored.count(id) == 0;
  return missing;
}

}  // namespace servertest
