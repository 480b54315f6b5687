/*
 * Checks how singletons are built and torn down: one construction even when threads race, a retry
 * after a throwing constructor, and DestroyAll removing instances newest first, including those
 * born during the teardown itself. The sample managers report through static counters and the
 * shared destroyed list, which outlive the instances. The fixture empties the registry around each
 * test, but the counters and the list keep their values, so a test that depends on one resets it
 * first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ui/Singleton.h"

namespace {

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override { SingletonRegistry::DestroyAll(); }
  void TearDown() override { SingletonRegistry::DestroyAll(); }
};

std::vector<std::string> destroyed;

struct CountedManager : Singleton<CountedManager> {
  inline static std::atomic<int> constructed{0};
  inline static bool started = false;
  CountedManager() {
    ++constructed;
    // Widens the window in which racing first accesses could each build one.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ~CountedManager() override { destroyed.push_back("CountedManager"); }
  void OnStart() override { started = true; }
};

TEST_F(SingletonTest, InstanceIsBuiltOnceAndOnStartIsLeftToTheManager) {
  CountedManager::constructed = 0;
  CountedManager::started = false;
  CountedManager& first = CountedManager::Instance();
  EXPECT_EQ(&first, &CountedManager::Instance());
  EXPECT_EQ(CountedManager::constructed, 1);
  EXPECT_FALSE(CountedManager::started);
}

TEST_F(SingletonTest, RacingFirstAccessesConstructExactlyOnce) {
  CountedManager::constructed = 0;
  constexpr int Threads = 16;
  std::barrier start(Threads);
  // Sized up front so that each thread writes only its own slot. The vector never reallocates and
  // needs no lock, and join makes the writes visible to the checks below.
  std::vector<CountedManager*> seen(Threads, nullptr);
  std::vector<std::thread> threads;
  for (int i = 0; i < Threads; ++i)
    threads.emplace_back([&, i] {
      // Holds all 16 threads until the last arrives, so their first accesses fall inside the
      // constructor's 20 ms sleep.
      start.arrive_and_wait();
      seen[i] = &CountedManager::Instance();
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(CountedManager::constructed, 1);
  for (CountedManager* instance : seen) EXPECT_EQ(instance, seen[0]);
}

// A manager whose constructor and destructor both use another manager.
struct Inner : Singleton<Inner> {
  inline static int constructed = 0;
  int value = 7;
  Inner() { ++constructed; }
  ~Inner() override { destroyed.push_back("Inner"); }
};

struct Outer : Singleton<Outer> {
  int seenInTeardown = 0;
  Outer() { Inner::Instance(); }
  ~Outer() override {
    seenInTeardown = Inner::Instance().value;
    destroyed.push_back("Outer");
  }
};

TEST_F(SingletonTest, DestroyAllGoesNewestFirstAndThenBuildsFreshInstances) {
  // Teardowns of earlier tests append here too, so old names must go before the order is compared.
  destroyed.clear();
  Inner::constructed = 0;
  CountedManager::Instance();
  Outer::Instance();  // builds Inner inside its constructor
  SingletonRegistry::DestroyAll();
  // Outer finished constructing after Inner, so it goes first and still finds the same Inner.
  EXPECT_EQ(destroyed, (std::vector<std::string>{"Outer", "Inner", "CountedManager"}));
  EXPECT_EQ(Inner::constructed, 1);

  Inner::Instance().value = 8;
  SingletonRegistry::DestroyAll();
  EXPECT_EQ(Inner::Instance().value, 7);
  // The first Inner came from Outer, the second was set to 8 and destroyed, and the third was
  // built by the line above with the default 7.
  EXPECT_EQ(Inner::constructed, 3);
}

// Built and destroyed only through its base, the way managers hide their constructors.
class LateHelper : public Singleton<LateHelper> {
 public:
  inline static int alive = 0;

 private:
  // The base creates the instance, so it needs access to the private constructor.
  friend class Singleton<LateHelper>;
  LateHelper() { ++alive; }
  ~LateHelper() override { --alive; }
};

struct NeedsHelperOnTeardown : Singleton<NeedsHelperOnTeardown> {
  // Asks for a helper that does not exist yet, so the registry grows while DestroyAll is running.
  ~NeedsHelperOnTeardown() override { LateHelper::Instance(); }
};

TEST_F(SingletonTest, AnInstanceCreatedDuringTeardownIsAlsoDestroyed) {
  NeedsHelperOnTeardown::Instance();
  SingletonRegistry::DestroyAll();
  EXPECT_EQ(LateHelper::alive, 0);
}

struct FailsOnce : Singleton<FailsOnce> {
  inline static int attempts = 0;
  FailsOnce() {
    if (++attempts == 1) throw std::runtime_error("not ready");
  }
};

TEST_F(SingletonTest, AFailedConstructionKeepsNothingAndTheNextAccessRetries) {
  FailsOnce::attempts = 0;
  EXPECT_THROW(FailsOnce::Instance(), std::runtime_error);
  FailsOnce& built = FailsOnce::Instance();
  EXPECT_EQ(&built, &FailsOnce::Instance());
  // Attempt 1 throws, attempt 2 succeeds, and the access after that reuses the instance without
  // running the constructor.
  EXPECT_EQ(FailsOnce::attempts, 2);
}

}  // namespace
