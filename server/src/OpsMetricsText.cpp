/*
 * Renders the server's counters in the Prometheus text format: requests by route and status, a
 * histogram of durations, uptime and database size. Request counts come from a table with a row
 * per route plus one for requests that matched none, and durations from buckets that are summed up
 * while being written. Nothing is stored between calls.
 */
#include "OpsMetricsText.h"

#include <cstdio>

namespace {

// A label value: backslash, double quote and line feed escaped.
std::string Label(const std::string& text) {
  // A line feed would end the sample in the middle, so it becomes a backslash and an n; a quote or
  // backslash gets a backslash in front.
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out;
}

// The format wants seconds while the metrics are kept in milliseconds; %g drops trailing zeros, so
// 250 gives "0.25".
std::string Seconds(double milliseconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", milliseconds / 1000);
  return text;
}

}  // namespace

std::string OpsMetricsText(const HttpRoutes& routes, int64_t uptimeSeconds, int64_t databaseBytes) {
  const HttpMetrics& metrics = routes.Metrics();
  std::string text =
      "# HELP trainer_http_requests_total Requests answered, by route and status.\n"
      "# TYPE trainer_http_requests_total counter\n";
  for (size_t row = 0; row < HttpMetrics::kRows; ++row) {
    // Rows between the last route and kUnrouted belong to no route, and reading Routes() there
    // would run past its end.
    if (row < HttpMetrics::kUnrouted && row >= routes.Routes().size()) continue;
    std::string route = row == HttpMetrics::kUnrouted ? "" : routes.Routes()[row].path;
    std::string method = row == HttpMetrics::kUnrouted ? "" : routes.Routes()[row].method;
    for (size_t s = 0; s < HttpMetrics::kStatuses.size(); ++s) {
      uint64_t count = metrics.Requests(row, s);
      // A route and status pair appears only once it has been counted, which keeps the output
      // short.
      if (count == 0) continue;
      int status = HttpMetrics::kStatuses[s];
      text += "trainer_http_requests_total{method=\"" + Label(method) + "\",route=\"" + Label(route) + "\",status=\"" +
              (status ? std::to_string(status) : "other") + "\"} " + std::to_string(count) + "\n";
    }
  }
  text +=
      "# HELP trainer_http_request_duration_seconds Time from a request's head to its reply.\n"
      "# TYPE trainer_http_request_duration_seconds histogram\n";
  uint64_t cumulative = 0;
  for (size_t i = 0; i < HttpMetrics::kBucketMilliseconds.size(); ++i) {
    // Each bucket must include all the shorter ones: counts of 3, 2 and 1 are written as 3, 5 and
    // 6. The last is labelled +Inf whatever its bound.
    cumulative += metrics.Bucket(i);
    bool last = i + 1 == HttpMetrics::kBucketMilliseconds.size();
    text += "trainer_http_request_duration_seconds_bucket{le=\"" +
            (last ? std::string("+Inf") : Seconds(HttpMetrics::kBucketMilliseconds[i])) + "\"} " +
            std::to_string(cumulative) + "\n";
  }
  text += "trainer_http_request_duration_seconds_sum " + Seconds(metrics.SumMilliseconds()) + "\n";
  // Taken from the same running sum, so it equals the +Inf bucket, as the format requires.
  text += "trainer_http_request_duration_seconds_count " + std::to_string(cumulative) + "\n";
  text += "# HELP trainer_uptime_seconds Seconds since the server started.\n# TYPE trainer_uptime_seconds gauge\n";
  text += "trainer_uptime_seconds " + std::to_string(uptimeSeconds) + "\n";
  text += "# HELP trainer_database_bytes Size of the database.\n# TYPE trainer_database_bytes gauge\n";
  text += "trainer_database_bytes " + std::to_string(databaseBytes) + "\n";
  return text;
}
