// MonetezationAdsEventReporter: the queue that carries ad impressions to the game server even
// when the network is down or the game closes mid-post. Every record is persisted with the
// player data (MonetezationAdsKibanaEvent) after each change, the oldest records (at most
// MAX_RECORDS_PER_POST) go out as one batch whenever no batch is in flight, and what the server
// accepted leaves the queue; the rest waits for the next impression or the 480-second timer.
// Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "analytics/KibanaMonetezationAdsModel.h"
#include "platform/engine/Coroutine.h"

class MonetezationAdsEventReporter {
 public:
  using Record = std::shared_ptr<const KibanaMonetezationAdsModel>;

  static constexpr float CHECK_MONETEZTION_EVENT_INTERVAl = 480;
  // Far below the server's limits (5,000 records, 2 MiB), so a queue that grew while the
  // server was away can always be delivered.
  static constexpr size_t MAX_RECORDS_PER_POST = 500;

  MonetezationAdsEventReporter();
  ~MonetezationAdsEventReporter();
  MonetezationAdsEventReporter(const MonetezationAdsEventReporter&) = delete;
  MonetezationAdsEventReporter& operator=(const MonetezationAdsEventReporter&) = delete;

  // --- life cycle
  // Reloads the stored queue, checks it, and starts one more timer routine on the main-thread
  // dispatcher (one per applied login, as the game has always done).
  void Init();

  // --- the queue
  void AddEvent(KibanaMonetezationAdsModel record);
  // Posts when the queue holds at least monetezationAdsEventReportCount records and nothing is
  // in flight.
  void CheckMonetezationEventList();
  void ReportToServer();
  // Waits 480 s of game time, checks, and queues its successor.
  engine::Routine StartCheckTask();

  // --- state
  const std::vector<Record>& adsEventList() const { return adsEventList_; }
  const std::vector<Record>& requestList() const { return requestList_; }
  bool IsPosting() const { return !requestList_.empty(); }
  int monetezationAdsEventReportCount = 1;

 private:
  static engine::Routine CheckTask(std::weak_ptr<MonetezationAdsEventReporter*> alive);
  void Store() const;
  void OnReportSuccess();
  void OnReportFail();

  // Records are shared, not copied: a successful batch removes exactly its own records, so an
  // equal-looking impression queued during the post stays.
  std::vector<Record> adsEventList_;
  std::vector<Record> requestList_;
  // Goes with the reporter, so a post answered or a timer due after it is gone does nothing.
  std::shared_ptr<MonetezationAdsEventReporter*> self_;
};
