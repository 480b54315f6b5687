// Routines and delayed calls on the manual clock: when they resume, and that they end with
// their owner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Journals what routines and delayed calls do, so that their order within a frame and their end
// can be compared as plain lists. Host owns the routines and also notes each LateUpdate, which
// marks a fixed point in the frame. The fixture creates one host in a running engine; tests start
// routines on it, step the manual clock and then read the journal, a flag or a counter. Where the
// frame order does not matter, the LateUpdate entries are erased before comparing.
class Host : public Component {
 public:
  std::vector<std::string> journal;
  void LateUpdate() override { journal.push_back("LateUpdate"); }
  void Note(std::string line) { journal.push_back(std::move(line)); }
};

class CoroutineTest : public testsupport::EngineTest {
 protected:
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
};

// A coroutine frame keeps only the reference and the pointer, so the host and the flag must live
// until the routine has finished.
Routine WaitThenNote(Host& host, float seconds, bool* done) {
  co_await WaitForSeconds{seconds};
  *done = true;
  host.Note("resumed at " + std::to_string(Time::time()));
}

TEST_F(CoroutineTest, WaitForSecondsResumesOnTheFirstFrameAtOrPastItsTime) {
  bool done = false;
  // Moves the clock to 0.25 s first, so the wait is due at 1.25 s. A wait measured from time zero
  // would end too early and be caught at 1.0 s.
  Step(0.25);
  host->StartCoroutine(WaitThenNote(*host, 1.0f, &done));
  for (int frame = 0; frame < 3; ++frame) Step(0.25);
  EXPECT_FALSE(done) << "at 1.0 s: 0.25 short";
  Step(0.25);
  EXPECT_TRUE(done);
  EXPECT_NEAR(Time::time(), 1.25, 1e-6);
}

TEST_F(CoroutineTest, EachWaitResumesInItsPhase) {
  bool flag = false;
  // The host and flag come in as parameters and not as captures, because a coroutine lambda
  // reaches its captures through the closure object, while parameters are kept in its own frame.
  auto routine = [](Host& host, bool& flag) -> Routine {
    host.Note("start");
    co_await NextFrame{};
    host.Note("next frame");
    co_await WaitForEndOfFrame{};
    host.Note("end of frame");
    co_await WaitUntil{[&flag] { return flag; }};
    host.Note("until");
  };
  host->StartCoroutine(routine(*host, flag));
  EXPECT_EQ(host->journal, (std::vector<std::string>{"start"})) << "runs at once to its first wait";
  host->journal.clear();
  Step();  // Start, Update, routine: next frame, LateUpdate, end of frame
  EXPECT_EQ(host->journal, (std::vector<std::string>{"next frame", "LateUpdate", "end of frame"}));
  host->journal.clear();
  // The flag is still false, so the condition is tested and the routine stays suspended.
  Step();
  EXPECT_EQ(host->journal, (std::vector<std::string>{"LateUpdate"}));
  flag = true;
  host->journal.clear();
  Step();
  // The condition is tested before LateUpdate in the frame, so the change shows up in the very
  // next step.
  EXPECT_EQ(host->journal, (std::vector<std::string>{"until", "LateUpdate"}));
}

TEST_F(CoroutineTest, RealtimeWaitsIgnoreTheTimeScale) {
  bool game = false, real = false;
  auto wait = [](bool& flag, bool realtime) -> Routine {
    if (realtime) {
      co_await WaitForSecondsRealtime{1};
    } else {
      co_await WaitForSeconds{1};
    }
    flag = true;
  };
  host->StartCoroutine(wait(game, false));
  host->StartCoroutine(wait(real, true));
  // Game time stands still for two seconds here, so only the realtime wait can end.
  Time::SetTimeScale(0);
  Run(2, 0.1);
  EXPECT_TRUE(real);
  EXPECT_FALSE(game);
  Time::SetTimeScale(1);
  // The scaled wait made no progress before, so it still needs its full second.
  Run(1.1, 0.1);
  EXPECT_TRUE(game);
}

TEST_F(CoroutineTest, AwaitingARoutineWaitsForItsEnd) {
  auto inner = [](Host& host) -> Routine {
    co_await WaitForSeconds{0.5f};
    host.Note("inner done");
  };
  // This lambda captures inner, so the closure must outlive the routine; it does, as a local of
  // the test that is still alive when Run returns.
  auto outer = [inner](Host& host) -> Routine {
    co_await inner(host);
    host.Note("outer done");
    // Starts the inner routine on its own and waits for it by handle, the second way of waiting.
    // Each pass takes 0.5 s, so both fit into the 2 s run.
    CoroutineHandle h = host.StartCoroutine(inner(host));
    co_await h;
    host.Note("outer done twice");
  };
  host->StartCoroutine(outer(*host));
  Run(2, 0.1);
  std::erase(host->journal, "LateUpdate");
  EXPECT_EQ(host->journal, (std::vector<std::string>{"inner done", "outer done", "inner done", "outer done twice"}));
}

TEST_F(CoroutineTest, RoutinesEndWithTheirOwnerAndStopWhenItsObjectIsDeactivated) {
  auto counter = std::make_shared<int>(0);
  auto forever = [](std::shared_ptr<int> count) -> Routine {
    for (;;) {
      ++*count;
      co_await NextFrame{};
    }
  };
  CoroutineHandle h = host->StartCoroutine(forever(counter));
  Step();
  // One count from running at once up to the first wait, and one from the step.
  EXPECT_EQ(*counter, 2);
  EXPECT_TRUE(engine().GetScheduler().IsRunning(h));

  host->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(*counter, 2);
  EXPECT_FALSE(engine().GetScheduler().IsRunning(h));

  // Activating the object again does not bring the stopped routine back, so a new one is started
  // further down.
  host->gameObject()->SetActive(true);
  {
    LogCapture log;
    GameObject* sleeping = GameObject::Create("Sleeping");
    sleeping->SetActive(false);
    // Starting on an inactive object gives a handle that is not running, together with a log line.
    EXPECT_FALSE(engine().GetScheduler().IsRunning(sleeping->AddComponent<Host>()->StartCoroutine(forever(counter))));
    EXPECT_TRUE(log.Contains("inactive"));
  }
  host->StartCoroutine(forever(counter));
  GameObject::Destroy(host->gameObject());
  Step();
  Step();
  EXPECT_EQ(engine().GetScheduler().RunningCount(), 0);
  // Each routine holds its own shared pointer to the counter, so a count of 1 means that only the
  // test's own is left.
  EXPECT_EQ(counter.use_count(), 1) << "the routine's frame, and what it held, is freed";
}

TEST_F(CoroutineTest, StopCoroutineFromInsideItselfIsSafe) {
  auto self = [](Host& host) -> Routine {
    co_await NextFrame{};
    host.StopAllCoroutines();
    host.Note("after stop");  // the routine runs on until its next wait
    co_await NextFrame{};
    host.Note("never");
  };
  host->StartCoroutine(self(*host));
  Run(0.1);
  std::erase(host->journal, "LateUpdate");
  EXPECT_EQ(host->journal, (std::vector<std::string>{"after stop"}));
}

TEST_F(CoroutineTest, AnExceptionEndsTheRoutineWithALogLine) {
  auto failing = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("bad step");
  };
  LogCapture log;
  host->StartCoroutine(failing());
  Step();
  // The exception must end in the log and not leave Step, or the test would fail there.
  EXPECT_TRUE(log.Contains("bad step"));
  EXPECT_EQ(engine().GetScheduler().RunningCount(), 0);
}

TEST_F(CoroutineTest, InvokeRunsAfterItsDelayOfGameTime) {
  std::vector<double> calls;
  host->Invoke([&] { calls.push_back(Time::timeAsDouble()); }, 1.0f);
  Run(0.75, 0.25);
  // The clock stands at 0.75 s, short of the delay of 1 s; the next run goes on to 1.25 s.
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(host->IsInvoking());
  Run(0.5, 0.25);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], 1.0) << "on the first frame at its time";
  EXPECT_FALSE(host->IsInvoking());

  calls.clear();
  host->InvokeRepeating([&] { calls.push_back(Time::timeAsDouble()); }, 0.5f, 0.5f);
  Run(1.5, 0.25);
  // The repeat was set up at 1.25 s: the first call comes 0.5 s later at 1.75, then one every 0.5
  // s until the run ends at 2.75.
  EXPECT_EQ(calls, (std::vector<double>{1.75, 2.25, 2.75}));
  host->CancelInvoke();
  Run(1, 0.25);
  EXPECT_EQ(calls.size(), 3u);

  // A destroyed owner's calls never run; a disabled or inactive one's still do.
  host->Invoke([&] { calls.push_back(-1); }, 0.1f);
  host->gameObject()->SetActive(false);
  Run(0.3, 0.1);
  // Three repeated calls plus this one, which ran although the object was inactive.
  EXPECT_EQ(calls.size(), 4u);
  host->gameObject()->SetActive(true);
  host->Invoke([&] { calls.push_back(-2); }, 0.1f);
  GameObject::Destroy(host->gameObject());
  Run(0.5, 0.1);
  // Still four: destroying the object dropped the call that was waiting.
  EXPECT_EQ(calls.size(), 4u);
}

}  // namespace
