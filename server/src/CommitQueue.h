// CommitQueue: the one thread that uses the database. Jobs handed in from any thread run there,
// and all jobs waiting at the same moment share one transaction and so one sync of the log to
// disk (group commit); a failing job undoes only its own changes. A job may run twice (see
// RunBatch), so it must change nothing but the database and its own result.
// A job's completion is told only once its transaction is on disk: a reply sent after it is
// durable. The log is synced by a second thread while the writer runs the next batch, so one
// batch's sync overlaps the next one's work, and one sync serves every batch committed before it.
// A third thread, on a connection of its own, copies the log into the database file (the
// checkpoint) once it holds checkpointPages; the writer only finishes that copy, a few pages,
// between two batches, so that the log can start again from its beginning.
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
  // Told that the job's transaction committed, before its log is synced: what follows from the
  // result can be prepared beside the sync, but nothing of it may leave the server before `done`.
  using Committed = std::function<void()>;

  // Log pages that start a checkpoint (64 MiB of 4 KiB pages, sixteen times SQLite's own): each
  // checkpoint costs two syncs of its own beside those of the commits, and stalls the commits'
  // syncs behind them on the same disk; a longer log between two also holds the same hot pages
  // (the sessions' indexes) many times over, and a checkpoint writes each of them once. Past
  // kMostLogTimes that, the writer copies the log itself whether or not the checkpoint thread
  // got to it.
  static constexpr int64_t kCheckpointPages = 16000;
  static constexpr int64_t kMostLogTimes = 4;

  CommitQueue(std::unique_ptr<SqliteDatabase> db, size_t maxBatch = 256, int64_t checkpointPages = kCheckpointPages);
  // Finishes the jobs already queued, then stops the thread.
  ~CommitQueue();
  CommitQueue(const CommitQueue&) = delete;
  CommitQueue& operator=(const CommitQueue&) = delete;

  // Runs job(db) on the writer thread and returns at once; done runs on the queue's sync thread
  // once the commit is on disk, in the order the jobs were posted, so it must only hand the result
  // on (no waiting, no heavy work: the next sync waits for it). `committed`, when given, runs on
  // the same thread just before that sync starts, when the job and its commit succeeded, under
  // the same rule.
  void Post(Job job, Done done, Committed committed = nullptr);

  // Runs job(db) on the writer thread and returns its result once committed. An exception of the
  // job (its changes rolled back) or of the commit is rethrown here.
  template <class Work>
  auto Run(Work&& job) -> std::invoke_result_t<Work&, SqliteDatabase&>;

 private:
  struct Pending {
    Job job;
    Done done;
    Committed committed;
    std::exception_ptr error;
  };

  void Submit(Job job);
  void Loop();
  void RunBatch(std::deque<Pending>& batch);
  // Each false when it failed: the failure is then kept in the jobs that have none, or in the
  // job that threw, and the transaction is over.
  bool Begin(std::deque<Pending>& batch);
  bool RunBare(std::deque<Pending>& batch);
  void RunIsolated(std::deque<Pending>& batch);
  void Commit(std::deque<Pending>& batch);
  void SyncLoop();
  void CheckpointLoop();
  void FinishCheckpoint();  // on the writer, between batches

  std::unique_ptr<SqliteDatabase> db_;
  size_t maxBatch_;
  int64_t checkpointPages_;
  std::mutex mutex_;
  std::condition_variable wake_;  // the writer: jobs arrived or stop
  std::deque<Pending> queue_;
  bool stopping_ = false;
  // Committed, waiting for the log's sync (the sync thread's; guarded by syncMutex_).
  std::mutex syncMutex_;
  std::condition_variable syncWake_;
  std::deque<Pending> committed_;
  bool writerDone_ = false;
  // The checkpoint thread's (guarded by checkpointMutex_).
  std::unique_ptr<SqliteDatabase> checkpointer_;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool checkpointWanted_ = false;  // the writer asks for a pass
  bool checkpointPassed_ = false;  // a pass ended since the writer's last checkpoint
  bool checkpointStopping_ = false;
  std::thread checkpointThread_;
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
