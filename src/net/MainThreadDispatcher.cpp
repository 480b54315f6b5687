/*
 * Holds work from any thread in one locked queue and runs it on the main thread, once per frame.
 * Both forms of Enqueue end in the same queue: a plain function is wrapped in a routine first.
 */
#include "net/MainThreadDispatcher.h"

#include <memory>
#include <utility>

std::recursive_mutex& MainThreadDispatcher::QueueLock() {
  // Built on first use, so queueing works however early it is called.
  static std::recursive_mutex lock;
  return lock;
}

std::deque<MainThreadDispatcher::Action>& MainThreadDispatcher::executionQueue() {
  static std::deque<Action> queue;
  return queue;
}

void MainThreadDispatcher::Enqueue(engine::Routine routine) {
  // std::function must be copyable and a routine is not: the action shares it and starts it once.
  auto shared = std::make_shared<engine::Routine>(std::move(routine));
  std::lock_guard lock(QueueLock());
  executionQueue().push_back([shared] { Instance().StartCoroutine(std::move(*shared)); });
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) { Enqueue(ActionWrapper(std::move(action))); }

engine::Routine MainThreadDispatcher::ActionWrapper(std::function<void()> action) {
  action();
  co_await engine::NextFrame{};
}

engine::Routine MainThreadDispatcher::ActionWrapper1(std::function<void()> action) {
  co_await engine::WaitForEndOfFrame{};
  action();
}

size_t MainThreadDispatcher::QueuedCount() {
  std::lock_guard lock(QueueLock());
  return executionQueue().size();
}

void MainThreadDispatcher::Update() {
  std::lock_guard lock(QueueLock());
  std::deque<Action>& queue = executionQueue();
  // The lock stays held while actions run, so another thread's Enqueue waits for the whole drain.
  while (!queue.empty()) {
    Action action = std::move(queue.front());
    // Removed before it runs, so an action that throws is not run again.
    queue.pop_front();
    action();
  }
}
