// Scheduler: runs the routines and the delayed calls of components. Owned by the engine,
// which calls ResumeAfterUpdate and ResumeEndOfFrame once per frame. A wait never completes
// in the frame it began (except the end-of-frame wait); entries whose owner is gone are
// dropped without running.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace engine {

class Component;

class Scheduler {
 public:
  explicit Scheduler(const TimeState& time);
  ~Scheduler();

  // --- routines
  // Runs the routine to its first wait; an owner of null makes it run until it ends.
  CoroutineHandle Start(Routine routine, Component* owner);
  void Stop(CoroutineHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(CoroutineHandle handle) const;
  int RunningCount() const;

  // --- delayed calls
  uint64_t Invoke(std::function<void()> call, double delay, double repeat, Component* owner);
  void CancelInvokes(const Component* owner);
  bool IsInvoking(const Component* owner) const;

  // --- frame phases
  void ResumeAfterUpdate();
  void ResumeEndOfFrame();

 private:
  struct Entry;
  struct Call;

  CoroutineHandle Adopt(Routine::Frame frame, Component* owner);
  void Resume(Entry& entry);
  void Suspend(Entry& entry);
  bool IsDue(const Entry& entry) const;
  static bool OwnerGone(const Handle<Component>& owner, bool hadOwner);
  void Compact();
  void RunDueCalls();

  const TimeState& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Call>> calls_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
