// CommitQueue: the one thread that uses the database. Jobs handed in from any thread run there,
// each inside a savepoint (a failing job undoes only its own changes), and all jobs waiting at
// the same moment share one transaction and so one sync of the log to disk (group commit).
// A job's completion is told only once its transaction is on disk: a reply sent after it is
// durable. The log is synced by a second thread while the writer runs the next batch, so one
// batch's sync overlaps the next one's work, and one sync serves every batch committed before it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

#include "SqliteDatabase.h"

class CommitQueue {
 public:
  using Job = std::function<void(SqliteDatabase&)>;
  // Told the job's failure (its changes rolled back) or the commit's, or null once committed.
  using Done = std::function<void(std::exception_ptr)>;

  CommitQueue(std::unique_ptr<SqliteDatabase> db, size_t maxBatch = 256);
  // Finishes the jobs already queued, then stops the thread.
  ~CommitQueue();
  CommitQueue(const CommitQueue&) = delete;
  CommitQueue& operator=(const CommitQueue&) = delete;

  // Runs job(db) on the writer thread and returns at once; done runs on the queue's sync thread
  // once the commit is on disk, in the order the jobs were posted, so it must only hand the result
  // on (no waiting, no heavy work: the next sync waits for it).
  void Post(Job job, Done done);

  // Runs job(db) on the writer thread and returns its result once committed. An exception of the
  // job (its changes rolled back) or of the commit is rethrown here.
  template <class Work>
  auto Run(Work&& job) -> std::invoke_result_t<Work&, SqliteDatabase&>;

 private:
  struct Pending {
    Job job;
    Done done;
    std::exception_ptr error;
  };

  void Submit(Job job);
  void Loop();
  void RunBatch(std::deque<Pending>& batch);
  void SyncLoop();

  std::unique_ptr<SqliteDatabase> db_;
  size_t maxBatch_;
  std::mutex mutex_;
  std::condition_variable wake_;  // the writer: jobs arrived or stop
  std::deque<Pending> queue_;
  bool stopping_ = false;
  // Committed, waiting for the log's sync (the sync thread's; guarded by syncMutex_).
  std::mutex syncMutex_;
  std::condition_variable syncWake_;
  std::deque<Pending> committed_;
  bool writerDone_ = false;
  std::thread syncThread_;
  std::thread thread_;
};

template <class Work>
auto CommitQueue::Run(Work&& job) -> std::invoke_result_t<Work&, SqliteDatabase&> {
  using Result = std::invoke_result_t<Work&, SqliteDatabase&>;
  if constexpr (std::is_void_v<Result>) {
    Submit([&job](SqliteDatabase& db) { job(db); });
  } else {
    std::optional<Result> result;
    Submit([&job, &result](SqliteDatabase& db) { result.emplace(job(db)); });
    return std::move(*result);
  }
}
