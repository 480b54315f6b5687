#include "PgPool.h"

#include <chrono>
#include <thread>

PgPool::Lease::~Lease() {
  if (pool_) pool_->GiveBack(*connection_);
}

PgPool::PgPool(const std::string& uri, size_t size) {
  for (size_t i = 0; i < (size > 0 ? size : 1); ++i) {
    connections_.push_back(std::make_unique<PgConnection>(uri));
    idle_.push_back(connections_.back().get());
  }
}

PgPool::Lease PgPool::Acquire() {
  std::unique_lock lock(mutex_);
  if (!returned_.wait_for(lock, std::chrono::seconds(kWaitSeconds), [&] { return !idle_.empty(); }))
    throw StoreError("every PostgreSQL connection stayed busy for " + std::to_string(kWaitSeconds) + " s");
  PgConnection* connection = idle_.back();
  idle_.pop_back();
  return Lease(*this, *connection);
}

void PgPool::GiveBack(PgConnection& connection) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(&connection);
  }
  returned_.notify_one();
}

void PgPool::PauseBeforeAttempt(int attempt) {
  // 100, 200, 400 ms: long enough for a restarting server to take connections again, short
  // enough that the client's own time-out is not spent.
  std::this_thread::sleep_for(std::chrono::milliseconds(100 << (attempt - 1)));
}
