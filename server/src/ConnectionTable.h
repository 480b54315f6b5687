// ConnectionTable: the open connections of one server: how many in all and from each peer
// address, against the settings' limits, and the sessions to tell when the server drains.
// Thread-safe: the I/O threads admit and remove connections concurrently.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

class HttpSession;

class ConnectionTable {
 public:
  // Counts a new connection from `peer`, or refuses it (false) when it would pass the limit in
  // all or, unless `exempt` (a trusted proxy), the one per address.
  bool Admit(const std::string& peer, bool exempt, size_t maxTotal, size_t maxPerAddress);
  void Register(HttpSession* key, std::weak_ptr<HttpSession> session);
  // The session ended (its destructor): the counts go down; past Drain, the last one calls the
  // drain's `done`.
  void Remove(HttpSession* key, const std::string& peer, bool exempt);

  // Tells every session to finish what it is doing and close; `done` runs (on the thread of the
  // last removal, or here) once none is left.
  void Drain(std::function<void()> done);
  size_t Open() const;

 private:
  mutable std::mutex mutex_;
  size_t open_ = 0;
  std::unordered_map<std::string, size_t> perAddress_;
  std::unordered_map<HttpSession*, std::weak_ptr<HttpSession>> sessions_;
  std::function<void()> drained_;
};
