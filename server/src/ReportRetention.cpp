/*
 * Runs one background thread that first has the store keep the figures of finished days and then
 * purges old reports batch by batch. Every pause goes through WaitFor, so the destructor can end
 * the thread between two store calls. A failure in one job is logged and does not keep the other
 * from running.
 */
#include "ReportRetention.h"

#include <algorithm>

#include "OpsRange.h"
#include "OpsRollup.h"

// thread_ is the last member declared, so everything Loop uses is built before it starts.
ReportRetention::ReportRetention(TrainerStore& store, Clock clock, Days days, Log log)
    : store_(store), clock_(std::move(clock)), days_(std::move(days)), log_(std::move(log)), thread_([this] {
        Loop();
      }) {}

ReportRetention::~ReportRetention() {
  {
    // Set under the mutex, so the thread cannot miss it between testing the flag and going to
    // sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

int64_t ReportRetention::RunOnce() {
  int64_t days = days_();
  if (days <= 0) return 0;
  // Fixed for the whole pass; 30 days put it 2,592,000,000 ms back.
  int64_t cutoff = clock_() - days * 24 * 3600 * 1000;
  int64_t total = 0;
  for (;;) {
    int64_t removed = store_.PurgeReportsBefore(cutoff);
    total += removed;
    if (removed == 0 || !WaitFor(std::chrono::milliseconds(kPauseMilliseconds))) return total;
  }
}

void ReportRetention::KeepFinishedDays() {
  constexpr int64_t kDay = OpsRollup::kDayMilliseconds, kChunkDays = 31;
  int64_t now = clock_(), open = OpsRollup::FirstOpenDay(now);
  // Later runs cover two days in one chunk, as min() cuts it at the open day.
  for (int64_t first = open - (keptBack_ ? 2 : OpsRange::kMaxDays); first < open; first += kChunkDays) {
    store_.ReadOpsFiguresAt(first * kDay, std::min(first + kChunkDays, open) * kDay, now);
    if (!WaitFor(std::chrono::milliseconds(kPauseMilliseconds))) return;
  }
  // Not reached after a stop or an exception, so the next run covers the full range again.
  keptBack_ = true;
}

void ReportRetention::Loop() {
  if (!WaitFor(std::chrono::seconds(kFirstRunSeconds))) return;
  do {
    try {
      KeepFinishedDays();
    } catch (const std::exception& error) {
      log_(std::string("keeping the operations page's finished days failed, tried again later: ") + error.what());
    }
    try {
      int64_t removed = RunOnce();
      if (removed > 0) log_("retention removed " + std::to_string(removed) + " old reports or report months");
    } catch (const std::exception& error) {
      log_(std::string("retention failed, tried again later: ") + error.what());
    }
  } while (WaitFor(std::chrono::seconds(kIntervalSeconds)));
}

bool ReportRetention::WaitFor(std::chrono::milliseconds time) {
  std::unique_lock lock(mutex_);
  return !wake_.wait_for(lock, time, [&] { return stopping_; });
}
