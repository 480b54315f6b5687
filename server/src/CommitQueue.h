// CommitQueue: the one thread that uses the database. Jobs handed in from any thread run there,
// each inside a savepoint (a failing job undoes only its own changes), and all jobs waiting at
// the same moment share one transaction and so one sync of the log to disk (group commit).
// Run() returns only once its job's transaction is on disk: a reply sent after it is durable.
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
  CommitQueue(std::unique_ptr<SqliteDatabase> db, size_t maxBatch = 256);
  // Finishes the jobs already queued, then stops the thread.
  ~CommitQueue();
  CommitQueue(const CommitQueue&) = delete;
  CommitQueue& operator=(const CommitQueue&) = delete;

  // Runs job(db) on the writer thread and returns its result once committed. An exception of the
  // job (its changes rolled back) or of the commit is rethrown here.
  template <class Job>
  auto Run(Job&& job) -> std::invoke_result_t<Job&, SqliteDatabase&>;

 private:
  struct Pending {
    std::function<void(SqliteDatabase&)> job;
    std::exception_ptr error;
    bool done = false;
  };

  void Submit(std::function<void(SqliteDatabase&)> job);
  void Loop();
  void RunBatch(const std::deque<Pending*>& batch);

  std::unique_ptr<SqliteDatabase> db_;
  size_t maxBatch_;
  std::mutex mutex_;
  std::condition_variable wake_;  // the writer: jobs arrived or stop
  std::condition_variable done_;  // the callers: a batch finished
  std::deque<Pending*> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

template <class Job>
auto CommitQueue::Run(Job&& job) -> std::invoke_result_t<Job&, SqliteDatabase&> {
  using Result = std::invoke_result_t<Job&, SqliteDatabase&>;
  if constexpr (std::is_void_v<Result>) {
    Submit([&job](SqliteDatabase& db) { job(db); });
  } else {
    std::optional<Result> result;
    Submit([&job, &result](SqliteDatabase& db) { result.emplace(job(db)); });
    return std::move(*result);
  }
}
