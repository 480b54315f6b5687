// Work handed to the main thread from other threads: when it runs, in what order, on which
// thread, and what a failing action leaves for the next frame.
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "net/MainThreadDispatcher.h"
#include "platform/engine/Log.h"
#include "support/GameFixture.h"

namespace {

// Checks how queued coroutines and actions move from any thread to the main thread, where Step()
// advances one frame and drains the queue. Tests enqueue from workers or from the test body, step,
// then compare a log that the queued work wrote. The logs and counters are plain locals without
// locks, which works because the queued work runs inside Step() on the thread that reads them.
// They must outlive the queued work, which holds references to them.
class MainThreadDispatcherTest : public testsupport::GameTest {
 protected:
  MainThreadDispatcherTest() { MainThreadDispatcher::Active(); }
  void TearDown() override {
    // Whatever a failing test left queued must not reach the next test's engine.
    Step();
    GameTest::TearDown();
  }
};

// The name is taken by value so that it lives in the coroutine's frame across the suspension,
// while log is a reference and must outlive the routine. Calling Record only creates the routine;
// the first entry is written when the dispatcher starts it.
engine::Routine Record(std::vector<std::string>& log, std::string name) {
  log.push_back(name + " start");
  co_await engine::NextFrame{};
  log.push_back(name + " resumed");
}

TEST_F(MainThreadDispatcherTest, RoutinesQueuedFromAWorkerStartInTheNextFrameInQueueOrder) {
  std::vector<std::string> log;
  std::thread worker([&] {
    MainThreadDispatcher::Enqueue(Record(log, "a"));
    MainThreadDispatcher::Enqueue(Record(log, "b"));
  });
  worker.join();
  EXPECT_TRUE(log.empty());  // nothing runs on the worker
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "b start"}));
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "b start", "a resumed", "b resumed"}));
}

TEST_F(MainThreadDispatcherTest, ActionsFromManyThreadsAllRunOnTheMainThreadKeepingEachThreadsOrder) {
  constexpr int kThreads = 4, kPerThread = 300;
  const std::thread::id mainThread = std::this_thread::get_id();
  // Sized before the workers start, so the outer vector never reallocates while queued actions
  // refer to it.
  std::vector<std::vector<int>> seen(kThreads);
  int offMain = 0;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i)
        MainThreadDispatcher::Enqueue([&, t, i] {
          if (std::this_thread::get_id() != mainThread) ++offMain;
          seen[t].push_back(i);
        });
    });
  // Frames run while the workers are still queueing: a drain and an enqueue contend for the lock.
  for (int frame = 0; frame < 1000; ++frame) {
    Step();
    bool allQueued = true;
    for (auto& s : seen) allQueued = allQueued && static_cast<int>(s.size()) == kPerThread;
    if (allQueued) break;
  }
  for (std::thread& worker : workers) worker.join();
  // After the joins nothing more can be queued, so this frame runs whatever the loop left behind.
  Step();
  EXPECT_EQ(offMain, 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread)) << "thread " << t;
    // Order is checked within each thread only; how the threads interleave is left open.
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
}

// The drain has to look at the queue again after each action. One that worked from a copy taken at
// its start would leave "inner" for the next frame.
TEST_F(MainThreadDispatcherTest, AnActionQueuedDuringTheDrainRunsInTheSameDrain) {
  std::vector<std::string> log;
  MainThreadDispatcher::Enqueue([&] {
    log.push_back("outer");
    MainThreadDispatcher::Enqueue([&] { log.push_back("inner"); });
  });
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(MainThreadDispatcherTest, AThrowingActionIsLoggedAndTheActionsAfterItStillRun) {
  std::vector<std::string> log;
  engine::LogCapture capture;
  MainThreadDispatcher::Enqueue([&] { log.push_back("first"); });
  // Joining at once fixes the queue order: the throwing action sits between "first" and "after".
  std::thread([] {
    MainThreadDispatcher::Enqueue([]() -> void { throw std::runtime_error("broken action"); });
  }).join();
  MainThreadDispatcher::Enqueue([&] { log.push_back("after"); });
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "after"}));
  EXPECT_TRUE(capture.Contains("broken action"));
  // An empty queue shows that the throwing action was removed and will not be retried in the next
  // frame.
  EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 0u);
}

TEST_F(MainThreadDispatcherTest, ActionWrapperRunsAtOnceAndActionWrapper1AtTheEndOfTheFrame) {
  std::vector<std::string> log;
  MainThreadDispatcher::Instance().StartCoroutine(MainThreadDispatcher::ActionWrapper([&] { log.push_back("now"); }));
  MainThreadDispatcher::Instance().StartCoroutine(
      MainThreadDispatcher::ActionWrapper1([&] { log.push_back("end of frame"); }));
  EXPECT_EQ(log, (std::vector<std::string>{"now"}));
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"now", "end of frame"}));
}

}  // namespace
