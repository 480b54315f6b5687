// MainThreadDispatcher: the one way for other threads (SDK callbacks, workers) to hand work to
// the main thread. Enqueue may be called from any thread; each queued routine is started on the
// dispatcher's scene object during the next frame's Update and then resumes on later frames like
// any routine. The queue is static (it exists before the scene object does) and is locked once
// per enqueue and once for the whole per-frame drain.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "platform/engine/Component.h"
#include "ui/SceneSingleton.h"

class MainThreadDispatcher : public SceneSingleton<MainThreadDispatcher> {
 public:
  // --- queueing (any thread)
  static void Enqueue(engine::Routine routine);
  static void Enqueue(std::function<void()> action);

  // --- routine wrappers
  // Runs `action` at once, then yields one frame.
  static engine::Routine ActionWrapper(std::function<void()> action);
  // Waits for the end of the current frame, then runs `action`.
  static engine::Routine ActionWrapper1(std::function<void()> action);

  // Creates the instance (and its scene object); main thread.
  static void Active() { Instance(); }

  // Actions waiting for the next drain.
  static size_t QueuedCount();

 protected:
  // Drains the queue in order; an action queued by an action on this thread runs in the same
  // drain. An action that throws leaves the rest for the next frame.
  void Update() override;

 private:
  using Action = std::function<void()>;
  // Recursive: an action running inside the drain may enqueue from the main thread.
  static std::recursive_mutex& QueueLock();
  static std::deque<Action>& executionQueue();
};
