/*
 * Keeps suspended coroutines and timed callbacks in two lists and advances them from two frame
 * passes. Adopt puts a coroutine in entries_ and runs it at once; Resume then either retires it or
 * passes it to Suspend, which records what it waits for. The update pass runs due calls first,
 * then the routines that IsDue accepts, while the end-of-frame pass handles the one wait kind that
 * IsDue refuses. Stopping and cancelling merely set flags, so code running inside a pass can use
 * them freely; Compact erases flagged items at the end of each pass.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

namespace engine {

struct Scheduler::Entry {
  uint64_t id = 0;
  Routine::Frame frame;
  Handle<Component> owner;
  bool hadOwner = false;
  WaitRequest wait;
  double until = 0;  // absolute time for the timed waits
  int64_t suspendedFrame = 0;
  bool running = false;
  bool stopped = false;

  // The entry owns the coroutine frame once Routine has released it, so erasing an entry also
  // destroys the locals of a routine stopped midway.
  ~Entry() {
    if (frame) frame.destroy();
  }
};

struct Scheduler::Call {
  uint64_t id = 0;
  std::function<void()> call;
  Handle<Component> owner;
  bool hadOwner = false;
  double due = 0;
  double repeat = 0;
  bool cancelled = false;
};

Scheduler::Scheduler(const TimeState& time) : time_(time) {}
// Defined here because destroying the two vectors needs Entry and Call as complete types, and the
// header merely declares them.
Scheduler::~Scheduler() = default;

// hadOwner separates a routine started without an owner, which runs on, from one whose owner has
// died; the handle alone can't tell these apart. An owner awaiting destruction already counts as
// gone.
bool Scheduler::OwnerGone(const Handle<Component>& owner, bool hadOwner) {
  if (!hadOwner) return false;
  Component* c = owner.Get();
  return !c || c->IsPendingDestroy();
}

CoroutineHandle Scheduler::Start(Routine routine, Component* owner) {
  Routine::Frame frame = routine.Release();
  if (!frame) return {};
  return Adopt(frame, owner);
}

CoroutineHandle Scheduler::Adopt(Routine::Frame frame, Component* owner) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->frame = frame;
  entry->owner = owner;
  entry->hadOwner = owner != nullptr;
  Entry& ref = *entry;
  entries_.push_back(std::move(entry));
  // The first stretch runs before Start returns, so a routine with no wait has already ended when
  // the caller gets its handle, and IsRunning is false for it.
  Resume(ref);
  return CoroutineHandle(ref.id);
}

void Scheduler::Resume(Entry& entry) {
  entry.running = true;
  entry.frame.resume();
  entry.running = false;
  auto& promise = entry.frame.promise();
  // The exception is rethrown here just to read its message. It goes no further than the log, so
  // one failing routine doesn't end the pass for the others.
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      Log::Error("coroutine stopped by an exception: ", e.what());
    } catch (...) {
      Log::Error("coroutine stopped by an exception");
    }
    entry.stopped = true;
    return;
  }
  if (entry.frame.done()) {
    entry.stopped = true;
    return;
  }
  Suspend(entry);
}

void Scheduler::Suspend(Entry& entry) {
  auto& promise = entry.frame.promise();
  entry.wait = std::move(promise.wait);
  entry.suspendedFrame = time_.frameCount;
  switch (entry.wait.kind) {
    // Waits are stored as absolute times: 2.5 seconds begun at time 10 gives until = 12.5, and the
    // first later frame at or past 12.5 resumes the routine.
    case WaitRequest::Kind::GameSeconds: entry.until = time_.time + entry.wait.seconds; break;
    case WaitRequest::Kind::RealSeconds: entry.until = time_.realtimeSinceStartup + entry.wait.seconds; break;
    default: break;
  }
  if (promise.child) {
    // `co_await SomeRoutine()`: the child runs as a routine of the same owner.
    std::unique_ptr<Routine> child = std::move(promise.child);
    // The child runs to its first wait inside this call and gets its own entry. Its id is what the
    // Routine case of IsDue looks up, so the parent goes on once the child has ended or been
    // stopped.
    entry.wait.routineId = Start(std::move(*child), entry.owner.Get()).Id();
  }
}

bool Scheduler::IsDue(const Entry& entry) const {
  // A wait begun in frame 7 can't complete before frame 8, even with zero seconds or a predicate
  // that already holds.
  if (entry.suspendedFrame >= time_.frameCount) return false;
  switch (entry.wait.kind) {
    case WaitRequest::Kind::NextFrame: return true;
    case WaitRequest::Kind::GameSeconds: return time_.time >= entry.until;
    case WaitRequest::Kind::RealSeconds: return time_.realtimeSinceStartup >= entry.until;
    case WaitRequest::Kind::Until: return !entry.wait.predicate || entry.wait.predicate();
    case WaitRequest::Kind::Routine: return !IsRunning(CoroutineHandle(entry.wait.routineId));
    case WaitRequest::Kind::EndOfFrame: return false;
  }
  return false;
}

void Scheduler::ResumeAfterUpdate() {
  RunDueCalls();
  // Index loop: resuming may start routines, which append to entries_.
  for (size_t i = 0, n = entries_.size(); i < n; ++i) {
    Entry& entry = *entries_[i];
    if (entry.stopped) continue;
    if (OwnerGone(entry.owner, entry.hadOwner)) {
      entry.stopped = true;
      continue;
    }
    if (entry.wait.kind != WaitRequest::Kind::EndOfFrame && IsDue(entry)) Resume(*entries_[i]);
  }
  Compact();
}

void Scheduler::ResumeEndOfFrame() {
  for (size_t i = 0, n = entries_.size(); i < n; ++i) {
    Entry& entry = *entries_[i];
    if (entry.stopped || entry.wait.kind != WaitRequest::Kind::EndOfFrame) continue;
    if (OwnerGone(entry.owner, entry.hadOwner)) {
      entry.stopped = true;
      continue;
    }
    Resume(entry);
  }
  Compact();
}

void Scheduler::Compact() {
  // A running entry is kept even when stopped, because destroying a coroutine frame while it
  // executes is undefined behaviour.
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; });
  std::erase_if(calls_, [](const std::unique_ptr<Call>& c) { return c->cancelled; });
}

void Scheduler::Stop(CoroutineHandle handle) {
  for (auto& e : entries_)
    if (e->id == handle.Id()) e->stopped = true;
}

void Scheduler::StopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e->hadOwner && e->owner.Get() == owner) e->stopped = true;
}

bool Scheduler::IsRunning(CoroutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->id == handle.Id() && !e->stopped; });
}

int Scheduler::RunningCount() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

uint64_t Scheduler::Invoke(std::function<void()> call, double delay, double repeat, Component* owner) {
  auto entry = std::make_unique<Call>();
  entry->id = nextId_++;
  entry->call = std::move(call);
  entry->owner = owner;
  entry->hadOwner = owner != nullptr;
  entry->due = time_.time + std::max(0.0, delay);
  entry->repeat = repeat;
  calls_.push_back(std::move(entry));
  return calls_.back()->id;
}

void Scheduler::RunDueCalls() {
  // Calls scheduled while this loop runs wait for the next frame.
  for (size_t i = 0, n = calls_.size(); i < n; ++i) {
    Call& call = *calls_[i];
    if (call.cancelled) continue;
    if (OwnerGone(call.owner, call.hadOwner)) {
      call.cancelled = true;
      continue;
    }
    if (time_.time < call.due) continue;
    if (call.repeat > 0) {
      // Steps from the previous due time, not from now, so the rhythm doesn't drift. With due 1.0
      // and repeat 0.5, a frame at 1.7 runs the call once and sets 1.5; the next frame runs it
      // again to catch up.
      call.due += call.repeat;
    } else {
      // Set before the call runs, so a one-shot call no longer counts in IsInvoking from inside
      // itself.
      call.cancelled = true;
    }
    // Copy: the call may cancel itself or schedule others, which can move calls_.
    auto fn = calls_[i]->call;
    fn();
  }
}

void Scheduler::CancelInvokes(const Component* owner) {
  for (auto& c : calls_)
    if (c->hadOwner && c->owner.Get() == owner) c->cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const auto& c) { return !c->cancelled && c->hadOwner && c->owner.Get() == owner; });
}

}  // namespace engine
