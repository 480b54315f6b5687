// PgPool: a fixed number of PgConnections to one database, shared by the request threads. A
// caller borrows one for a whole unit of work (Lease) and gives it back at the end; with every
// connection out, callers wait their turn (at most kWaitSeconds, then StoreError). Run() retries
// a unit of work that failed transiently, a bounded number of times, on a fresh connection.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "PgConnection.h"

class PgPool {
 public:
  static constexpr int kMaxAttempts = 4;  // one try and three more after a transient failure
  static constexpr int kWaitSeconds = 10;

  // A borrowed connection, given back when the lease ends.
  class Lease {
   public:
    Lease(PgPool& pool, PgConnection& connection) : pool_(&pool), connection_(&connection) {}
    ~Lease();
    Lease(Lease&& other) noexcept : pool_(other.pool_), connection_(other.connection_) { other.pool_ = nullptr; }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Lease& operator=(Lease&&) = delete;
    PgConnection& operator*() const { return *connection_; }
    PgConnection* operator->() const { return connection_; }

   private:
    PgPool* pool_;
    PgConnection* connection_;
  };

  PgPool(const std::string& uri, size_t size);

  Lease Acquire();
  // job(connection) on a borrowed connection; after a transient PgError the connection is
  // dropped and the job runs again after a short pause (a job must be safe to repeat: a commit
  // whose reply was lost may have happened).
  template <class Job>
  auto Run(Job&& job) -> std::invoke_result_t<Job&, PgConnection&>;

 private:
  void GiveBack(PgConnection& connection);
  static void PauseBeforeAttempt(int attempt);

  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<PgConnection>> connections_;
  std::vector<PgConnection*> idle_;
};

template <class Job>
auto PgPool::Run(Job&& job) -> std::invoke_result_t<Job&, PgConnection&> {
  for (int attempt = 1;; ++attempt) {
    Lease lease = Acquire();
    try {
      return job(*lease);
    } catch (const PgError& error) {
      if (!error.Transient() || attempt >= kMaxAttempts) throw;
      lease->Close();
    }
    PauseBeforeAttempt(attempt);
  }
}
