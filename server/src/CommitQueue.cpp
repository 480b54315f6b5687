#include "CommitQueue.h"

CommitQueue::CommitQueue(std::unique_ptr<SqliteDatabase> db, size_t maxBatch)
    : db_(std::move(db)), maxBatch_(maxBatch > 0 ? maxBatch : 1) {
  db_->DeferLogSync();  // SyncLoop syncs before any completion is told
  syncThread_ = std::thread([this] { SyncLoop(); });
  thread_ = std::thread([this] { Loop(); });
}

CommitQueue::~CommitQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  {
    std::lock_guard lock(syncMutex_);
    writerDone_ = true;
  }
  syncWake_.notify_one();
  syncThread_.join();
}

void CommitQueue::Post(Job job, Done done) {
  bool wasIdle = false;
  {
    std::lock_guard lock(mutex_);
    wasIdle = queue_.empty();
    queue_.push_back(Pending{std::move(job), std::move(done), nullptr});
  }
  // Only an empty queue can have the writer asleep: it looks at the queue again after each batch.
  if (wasIdle) wake_.notify_one();
}

// A waiter of its own per call: the writer wakes exactly the callers whose jobs committed.
void CommitQueue::Submit(Job job) {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::exception_ptr error;
  Post(std::move(job), [&](std::exception_ptr failure) {
    std::lock_guard lock(mutex);  // held while notifying: the waiter's frame outlives the call
    error = failure;
    done = true;
    finished.notify_one();
  });
  std::unique_lock lock(mutex);
  finished.wait(lock, [&] { return done; });
  if (error) std::rethrow_exception(error);
}

void CommitQueue::Loop() {
  for (;;) {
    std::deque<Pending> batch;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and nothing left to do
      while (!queue_.empty() && batch.size() < maxBatch_) {
        batch.push_back(std::move(queue_.front()));
        queue_.pop_front();
      }
    }
    RunBatch(batch);
    {
      std::lock_guard lock(syncMutex_);
      for (Pending& pending : batch) committed_.push_back(std::move(pending));
    }
    syncWake_.notify_one();
  }
}

// Everything committed so far shares one sync; its jobs are told in order, failed ones too (they
// wait their turn so that completions keep the posting order).
void CommitQueue::SyncLoop() {
  for (;;) {
    std::deque<Pending> batch;
    {
      std::unique_lock lock(syncMutex_);
      syncWake_.wait(lock, [&] { return writerDone_ || !committed_.empty(); });
      if (committed_.empty()) return;  // the writer stopped, and every commit was told
      batch.swap(committed_);
    }
    std::exception_ptr failure;
    try {
      db_->SyncLog();
    } catch (...) {
      failure = std::current_exception();
    }
    for (Pending& pending : batch) pending.done(pending.error ? pending.error : failure);
  }
}

void CommitQueue::RunBatch(std::deque<Pending>& batch) {
  SqliteDatabase& db = *db_;
  try {
    db.Prepare("BEGIN IMMEDIATE").Run();
  } catch (...) {
    for (Pending& pending : batch) pending.error = std::current_exception();
    return;
  }
  for (Pending& pending : batch) {
    try {
      db.Prepare("SAVEPOINT job").Run();
      pending.job(db);
      db.Prepare("RELEASE job").Run();
    } catch (...) {
      pending.error = std::current_exception();
      try {
        db.Prepare("ROLLBACK TO job").Run();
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
    for (Pending& pending : batch)
      if (!pending.error) pending.error = failure;
  }
}
