// The report load of the crash and restart tests: a source of impression batches and active-user
// reports, each carrying ids unique in the whole test, that remembers which ones a server
// acknowledged and sends again those that got no reply (as the client's queue does); and a
// client loop that sends them to one server until told to stop.
#pragma once

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace servertest {

// One request of the load: a batch of impressions or an active-user report, each carrying ids
// unique in the whole test (an impression's "ad_unit", a report's "timestamp_milli").
struct Report {
  std::string path;
  std::string body;
  std::vector<std::string> ids;
};

class ReportSource {
 public:
  Report Next();
  void Answered(const Report& report);
  void Unanswered(const Report& report);

  const std::set<std::string>& Acknowledged() const { return acknowledged_; }
  size_t Waiting() const { return resend_.size(); }

 private:
  std::mutex mutex_;
  int counter_ = 0;
  std::vector<Report> resend_;
  std::set<std::string> acknowledged_;
};

// Sends reports to the server on `port` over one keep-alive connection until `stop`.
void Load(int port, ReportSource& source, const std::atomic<bool>& stop);

// The ids of the reports a database holds (an id twice when stored twice).
std::multiset<std::string> StoredReportIds(const std::string& database);
// How many acknowledged ids the database lacks.
size_t MissingAcknowledged(const ReportSource& source, const std::multiset<std::string>& stored);

}  // namespace servertest
