/*
 * Counts a server's open connections, in total and per peer, under one mutex. A connection is
 * admitted first, then its session registers under its own pointer, and removal undoes both with
 * the same peer and exempt flag. Draining keeps a callback that the removal bringing the count to
 * zero takes and runs.
 */
#include "ConnectionTable.h"

#include <utility>
#include <vector>

#include "HttpSession.h"

bool ConnectionTable::Admit(const std::string& peer, bool exempt, size_t maxTotal, size_t maxPerAddress) {
  std::lock_guard lock(mutex_);
  if (open_ >= maxTotal) return false;
  if (!exempt) {
    size_t& fromPeer = perAddress_[peer];
    if (fromPeer >= maxPerAddress) return false;
    ++fromPeer;
  }
  ++open_;
  return true;
}

void ConnectionTable::Register(HttpSession* key, std::weak_ptr<HttpSession> session) {
  std::lock_guard lock(mutex_);
  sessions_.emplace(key, std::move(session));
}

void ConnectionTable::Remove(HttpSession* key, const std::string& peer, bool exempt) {
  std::function<void()> done;
  {
    std::lock_guard lock(mutex_);
    sessions_.erase(key);
    --open_;
    if (!exempt) {
      auto found = perAddress_.find(peer);
      if (found != perAddress_.end() && --found->second == 0) perAddress_.erase(found);
    }
    if (open_ == 0 && drained_) done = std::exchange(drained_, nullptr);
  }
  if (done) done();
}

void ConnectionTable::Drain(std::function<void()> done) {
  // Holds strong references past the lock: dropping the last one here destroys a session, whose
  // removal locks the mutex again.
  std::vector<std::shared_ptr<HttpSession>> live;
  {
    std::lock_guard lock(mutex_);
    if (open_ == 0) {
      done();
      return;
    }
    drained_ = std::move(done);
    for (auto& [key, session] : sessions_)
      if (auto alive = session.lock()) live.push_back(std::move(alive));
  }
  for (auto& session : live) session->Drain();
}

size_t ConnectionTable::Open() const {
  std::lock_guard lock(mutex_);
  return open_;
}
