/*
 * Works with two lists: the queue of records not yet accepted, and the batch being posted, which
 * takes its pointers from the front of the queue. A non-empty batch list doubles as the in-flight
 * flag. New records, a reload and the timer all go through one check before a post starts. Success
 * removes the batch from queue and storage; failure only empties the batch list, so a later check
 * picks the same records again.
 */
#include "analytics/MonetezationAdsEventReporter.h"

#include <algorithm>
#include <utility>

#include "analytics/KibanaEventClient.h"
#include "net/MainThreadDispatcher.h"
#include "state/CommonDataHandler.h"

MonetezationAdsEventReporter::MonetezationAdsEventReporter()
    : self_(std::make_shared<MonetezationAdsEventReporter*>(this)) {}

MonetezationAdsEventReporter::~MonetezationAdsEventReporter() = default;

void MonetezationAdsEventReporter::Init() {
  adsEventList_.clear();
  for (KibanaMonetezationAdsModel& stored : CommonDataHandler::Instance().MonetezationAdsKibanaEvent())
    adsEventList_.push_back(std::make_shared<const KibanaMonetezationAdsModel>(std::move(stored)));
  CheckMonetezationEventList();
  MainThreadDispatcher::Active();  // on the main thread here, so the timer has an object to run on
  MainThreadDispatcher::Enqueue(StartCheckTask());
}

void MonetezationAdsEventReporter::AddEvent(KibanaMonetezationAdsModel record) {
  adsEventList_.push_back(std::make_shared<const KibanaMonetezationAdsModel>(std::move(record)));
  // Stored before the check, so the record is already in the player data when a post begins.
  Store();
  CheckMonetezationEventList();
}

void MonetezationAdsEventReporter::CheckMonetezationEventList() {
  // The cast keeps the comparison signed: against an unsigned size, a count of -1 would turn into
  // a huge number and never be reached.
  if (static_cast<int>(adsEventList_.size()) >= monetezationAdsEventReportCount && requestList_.empty())
    ReportToServer();
}

void MonetezationAdsEventReporter::ReportToServer() {
  if (!requestList_.empty()) return;  // one batch in flight at a time
  // With 1,200 records queued, 500 go out and 700 wait for a later check.
  size_t count = std::min(adsEventList_.size(), MAX_RECORDS_PER_POST);
  requestList_.assign(adsEventList_.begin(), adsEventList_.begin() + static_cast<std::ptrdiff_t>(count));
  if (requestList_.empty()) return;  // the count was set to 0 or less: nothing to post
  std::vector<KibanaMonetezationAdsModel> batch;
  batch.reserve(requestList_.size());
  for (const Record& record : requestList_) batch.push_back(*record);
  std::weak_ptr<MonetezationAdsEventReporter*> alive = self_;
  KibanaEventClient::ReportMonetezationAdsEvent(
      batch,
      [alive] {
        if (auto self = alive.lock()) (*self)->OnReportSuccess();
      },
      [alive](NetworkError) {
        if (auto self = alive.lock()) (*self)->OnReportFail();
      });
}

engine::Routine MonetezationAdsEventReporter::StartCheckTask() { return CheckTask(self_); }

// Static, with the reporter reached only through `alive`: the routine starts in a later frame
// and may outlive the reporter.
engine::Routine MonetezationAdsEventReporter::CheckTask(std::weak_ptr<MonetezationAdsEventReporter*> alive) {
  co_await engine::WaitForSeconds{CHECK_MONETEZTION_EVENT_INTERVAl};
  // Locked only after the wait: a shared pointer held across it would keep the cell alive past the
  // reporter, with a dangling pointer inside.
  auto self = alive.lock();
  if (!self) co_return;
  (*self)->CheckMonetezationEventList();
  MainThreadDispatcher::Enqueue((*self)->StartCheckTask());
}

// Writes the whole queue, records in flight included, so a batch cut off by the game closing is
// still stored for the next run.
void MonetezationAdsEventReporter::Store() const {
  std::vector<KibanaMonetezationAdsModel> stored;
  stored.reserve(adsEventList_.size());
  for (const Record& record : adsEventList_) stored.push_back(*record);
  CommonDataHandler::Instance().SetMonetezationAdsKibanaEvent(stored);
}

void MonetezationAdsEventReporter::OnReportSuccess() {
  // Compares pointers, not contents: with A and B in flight and C, equal to A, queued meanwhile, C
  // stays.
  std::erase_if(adsEventList_, [this](const Record& record) {
    return std::find(requestList_.begin(), requestList_.end(), record) != requestList_.end();
  });
  Store();
  // Emptied after the removal, which looks its records up here; from now on a new post may start.
  requestList_.clear();
}

void MonetezationAdsEventReporter::OnReportFail() { requestList_.clear(); }
