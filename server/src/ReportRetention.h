// ReportRetention: the background step that removes reports older than the retention setting.
// Its own thread wakes every kIntervalSeconds (and once soon after start) and calls the store's
// PurgeReportsBefore until nothing older is left, pausing between batches so that requests pass.
// Before that, it has the store keep the operations page's figures of the days just over, so
// that a day is kept as it stood soon after its end whether or not anyone looked at it then;
// at its first wake, of every day the page can show, a month at a time, so that no reader of
// the page waits for a year of counting on a database that had none kept yet.
// A failing database is logged once per wake and tried again at the next.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "TrainerStore.h"

class ReportRetention {
 public:
  static constexpr int kIntervalSeconds = 600;
  static constexpr int kFirstRunSeconds = 5;
  static constexpr int kPauseMilliseconds = 20;  // between two batches

  using Clock = std::function<int64_t()>;  // UTC milliseconds
  using Days = std::function<int64_t()>;   // the setting as it stands now; 0 keeps everything
  using Log = std::function<void(const std::string&)>;

  ReportRetention(TrainerStore& store, Clock clock, Days days, Log log);
  ~ReportRetention();  // stops the thread, after the batch in progress
  ReportRetention(const ReportRetention&) = delete;
  ReportRetention& operator=(const ReportRetention&) = delete;

  // One full pass: batches until nothing older than the setting is left (or stopping). Returns
  // what the batches removed.
  int64_t RunOnce();
  // Has the store keep the figures of the days over (TrainerStore::ReadOpsFiguresAt): the last
  // OpsRange::kMaxDays the first time, the last two after.
  void KeepFinishedDays();

 private:
  void Loop();
  bool WaitFor(std::chrono::milliseconds time);  // false when stopping

  TrainerStore& store_;
  Clock clock_;
  Days days_;
  Log log_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool keptBack_ = false;  // every day the page can show was kept once
  std::thread thread_;
};
