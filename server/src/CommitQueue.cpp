#include "CommitQueue.h"

CommitQueue::CommitQueue(std::unique_ptr<SqliteDatabase> db, size_t maxBatch, int64_t checkpointPages)
    : db_(std::move(db)), maxBatch_(maxBatch > 0 ? maxBatch : 1), checkpointPages_(checkpointPages) {
  db_->DeferLogSync();  // SyncLoop syncs before any completion is told
  checkpointer_ = std::make_unique<SqliteDatabase>(db_->File());
  db_->TakeOverCheckpoints();
  checkpointThread_ = std::thread([this] { CheckpointLoop(); });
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
  {
    std::lock_guard lock(checkpointMutex_);
    checkpointStopping_ = true;
  }
  checkpointWake_.notify_one();
  checkpointThread_.join();
}

void CommitQueue::Post(Job job, Done done, Committed committed) {
  bool wasIdle = false;
  {
    std::lock_guard lock(mutex_);
    wasIdle = queue_.empty();
    queue_.push_back(Pending{std::move(job), std::move(done), std::move(committed), nullptr});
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
    FinishCheckpoint();
  }
}

// The checkpoint thread has copied most of the log: what the writer copies now is the few pages
// committed since, and the next transaction starts the log again from its beginning. (A
// checkpoint only restarts the log when it copied all of it at a moment the writer starts a
// transaction, which a checkpoint beside a busy writer never does.)
void CommitQueue::FinishCheckpoint() {
  int64_t pages = db_->LogPages();
  if (pages < checkpointPages_) return;
  bool passed = false;
  {
    std::lock_guard lock(checkpointMutex_);
    passed = checkpointPassed_;
    if (!passed && !checkpointWanted_) {
      checkpointWanted_ = true;
      checkpointWake_.notify_one();
    }
  }
  if (!passed && pages < kMostLogTimes * checkpointPages_) return;
  try {
    if (!db_->Checkpoint()) return;  // the checkpoint thread's pass is still running
  } catch (const SqliteDatabase::Error&) {
    // The log stays as it is; the next commit tells whether the file can still be written.
  }
  std::lock_guard lock(checkpointMutex_);
  checkpointPassed_ = false;
}

void CommitQueue::CheckpointLoop() {
  for (;;) {
    {
      std::unique_lock lock(checkpointMutex_);
      checkpointWake_.wait(lock, [&] { return checkpointStopping_ || checkpointWanted_; });
      if (checkpointStopping_) return;
    }
    try {
      checkpointer_->Checkpoint();
    } catch (const SqliteDatabase::Error&) {
      // Left to the writer's own checkpoint.
    }
    std::lock_guard lock(checkpointMutex_);
    checkpointWanted_ = false;
    checkpointPassed_ = true;
  }
}

// Everything committed so far shares one sync; its jobs are told in order, failed ones too (they
// wait their turn so that completions keep the posting order). The commits are told before the
// sync, so that their callers' work runs beside it.
void CommitQueue::SyncLoop() {
  for (;;) {
    std::deque<Pending> batch;
    {
      std::unique_lock lock(syncMutex_);
      syncWake_.wait(lock, [&] { return writerDone_ || !committed_.empty(); });
      if (committed_.empty()) return;  // the writer stopped, and every commit was told
      batch.swap(committed_);
    }
    for (Pending& pending : batch)
      if (pending.committed && !pending.error) pending.committed();
    std::exception_ptr failure;
    try {
      db_->SyncLog();
    } catch (...) {
      failure = std::current_exception();
    }
    for (Pending& pending : batch) pending.done(pending.error ? pending.error : failure);
  }
}

// Jobs run bare first: a savepoint per job costs two statements more and a copy of every page the
// job changes (to roll it back), for failures that hardly ever come. When one does, it undoes the
// whole transaction, and the batch runs again with a savepoint per job, less the job that failed.
void CommitQueue::RunBatch(std::deque<Pending>& batch) {
  if (!Begin(batch)) return;
  if (!RunBare(batch)) {
    if (!Begin(batch)) return;
    RunIsolated(batch);
  }
  Commit(batch);
}

bool CommitQueue::Begin(std::deque<Pending>& batch) {
  try {
    db_->Prepare("BEGIN IMMEDIATE").Run();
    return true;
  } catch (...) {
    for (Pending& pending : batch)
      if (!pending.error) pending.error = std::current_exception();
    return false;
  }
}

bool CommitQueue::RunBare(std::deque<Pending>& batch) {
  SqliteDatabase& db = *db_;
  for (Pending& pending : batch) {
    try {
      pending.job(db);
    } catch (...) {
      pending.error = std::current_exception();
      db.ResetStatements();
      try {
        db.Execute("ROLLBACK");
      } catch (...) {
        // The transaction is already gone (I/O error, disk full): the next BEGIN tells.
      }
      return false;
    }
  }
  return true;
}

void CommitQueue::RunIsolated(std::deque<Pending>& batch) {
  SqliteDatabase& db = *db_;
  for (Pending& pending : batch) {
    if (pending.error) continue;  // it failed in the bare run, on the same changes before it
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
}

void CommitQueue::Commit(std::deque<Pending>& batch) {
  SqliteDatabase& db = *db_;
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
