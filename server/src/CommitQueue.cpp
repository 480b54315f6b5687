/*
 * Callers park a pointer to a job on their own stack in a shared queue and sleep until the writer
 * thread marks it done. The writer takes up to maxBatch_ of them in arrival order, runs them in
 * one transaction without holding the mutex, and then wakes the callers. The mutex guards the
 * queue, the stop flag and the done flags.
 */
#include "CommitQueue.h"

// A batch limit of 0 becomes 1, since the loop would otherwise take no job and spin.
CommitQueue::CommitQueue(std::unique_ptr<SqliteDatabase> db, size_t maxBatch)
    : db_(std::move(db)), maxBatch_(maxBatch > 0 ? maxBatch : 1), thread_([this] { Loop(); }) {}

CommitQueue::~CommitQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void CommitQueue::Submit(std::function<void(SqliteDatabase&)> job) {
  Pending pending{std::move(job), nullptr, false};
  std::unique_lock lock(mutex_);
  queue_.push_back(&pending);
  wake_.notify_one();
  // Pending lives in this stack frame, so the function must not return before the writer has
  // finished with it.
  done_.wait(lock, [&] { return pending.done; });
  if (pending.error) std::rethrow_exception(pending.error);
}

void CommitQueue::Loop() {
  for (;;) {
    std::deque<Pending*> batch;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and nothing left to do
      while (!queue_.empty() && batch.size() < maxBatch_) {
        batch.push_back(queue_.front());
        queue_.pop_front();
      }
    }
    RunBatch(batch);
    {
      std::lock_guard lock(mutex_);
      for (Pending* pending : batch) pending->done = true;
    }
    done_.notify_all();
  }
}

void CommitQueue::RunBatch(const std::deque<Pending*>& batch) {
  SqliteDatabase& db = *db_;
  try {
    db.Prepare("BEGIN IMMEDIATE").Run();
  } catch (...) {
    for (Pending* pending : batch) pending->error = std::current_exception();
    return;
  }
  for (Pending* pending : batch) {
    try {
      db.Prepare("SAVEPOINT job").Run();
      pending->job(db);
      db.Prepare("RELEASE job").Run();
    } catch (...) {
      pending->error = std::current_exception();
      try {
        db.Prepare("ROLLBACK TO job").Run();
        // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE removes it before
        // the next job opens its own.
        db.Prepare("RELEASE job").Run();
      } catch (...) {
        // The transaction itself is gone (I/O error, disk full): the commit below fails too.
      }
    }
  }
  db.ResetStatements();
  try {
    db.Prepare("COMMIT").Run();
  } catch (...) {
    std::exception_ptr failure = std::current_exception();
    try {
      db.Execute("ROLLBACK");
    } catch (...) {
    }
    // Jobs that failed by themselves keep their own error; the others learn that their work was
    // not committed.
    for (Pending* pending : batch)
      if (!pending->error) pending->error = failure;
  }
}
