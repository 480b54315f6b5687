// The entry and the game clock: one set of process-wide objects, one tick per second of game
// time at most, and "now" refreshed every frame.
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GameTimeManager.h"
#include "platform/engine/GameObject.h"
#include "state/CommonDataHandler.h"
#include "support/GameFixture.h"

using engine::GameObject;

namespace {

// The tests move game time by hand and detect ticks through lastFreshTimeForSecond, which holds
// the game time of the latest tick and stays 0 until the first.
class GameClockTest : public testsupport::GameTest {
 protected:
  GameTimeManager& Clock() { return GameTimeManager::Instance(); }
};

TEST_F(GameClockTest, FirstSceneCreatesTheProcessWideObjectsOnce) {
  engine().LoadScene(GameScenes::kFirstScene);
  GameObject* controller = GameObject::Find("GameController");
  ASSERT_NE(controller, nullptr);
  GameObject* manager = controller->FindChild("GameManager");
  ASSERT_NE(manager, nullptr);
  EXPECT_NE(manager->GetComponent<GameManager>(), nullptr);
  EXPECT_TRUE(manager->IsHiddenInHierarchy());
  EXPECT_TRUE(manager->KeepsAcrossSceneLoads());
  // The shared handle must point to this first object, since the second load below compares
  // against the same pointer.
  EXPECT_EQ(controller->GetComponent<GameController>()->controller.Get(), controller);
  EXPECT_TRUE(InitState::IsInit);

  // The scene loaded again: its new GameController removes itself and creates nothing.
  engine().LoadScene(GameScenes::kFirstScene);
  // The counts are taken after a frame, so that the second controller's removal has taken effect
  // by then.
  Step();
  EXPECT_EQ(engine().FindObjectsOfType<GameController>().size(), 1u);
  EXPECT_EQ(engine().FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(GameObject::Find("GameController"), controller);
}

TEST_F(GameClockTest, ALongFrameGivesOneTickAndTheNextTickCountsFromIt) {
  engine().LoadScene(GameScenes::kFirstScene);
  // The steps are quarters and halves, which a float holds exactly, so the sums can be compared
  // with EXPECT_EQ.
  Step(0.5);
  EXPECT_EQ(Clock().lastFreshTimeForSecond, 0.0f);
  Step(3.5);  // 4.0 s
  EXPECT_EQ(Clock().lastFreshTimeForSecond, 4.0f) << "one tick, not three";
  Step(0.75);  // 4.75 s: under a second since the tick
  EXPECT_EQ(Clock().lastFreshTimeForSecond, 4.0f);
  // 5.25 is 1.25 s after the tick at 4.0, so a tick is due. It is stamped 5.25, not 5.0, and the
  // next one cannot come before 6.25.
  Step(0.5);  // 5.25 s
  EXPECT_EQ(Clock().lastFreshTimeForSecond, 5.25f) << "ticks drift by what the frame overran";
}

TEST_F(GameClockTest, EachTickAddsOneSecondToTheStoredPlayTime) {
  CommonDataHandler& data = CommonDataHandler::Instance();
  // Set before the scene loads, so the ticks must add to the stored figure and not start again
  // from zero.
  data.SetUsingTime(100);  // seconds played in earlier runs
  engine().LoadScene(GameScenes::kFirstScene);
  Step(0.5);
  EXPECT_EQ(data.UsingTime(), 100);
  Step(3.5);
  EXPECT_EQ(data.UsingTime(), 101) << "a long frame is one tick";
  Step(0.75);
  EXPECT_EQ(data.UsingTime(), 101);
  Step(0.5);
  EXPECT_EQ(data.UsingTime(), 102);
  engine().SetFocus(false);
  harness.Step(30);
  engine().SetFocus(true);
  // Game time is now 5.5 s, only 0.25 s after the last tick. Had the 30 s without focus counted,
  // this frame would have ticked and given 103.
  Step(0.25);
  EXPECT_EQ(data.UsingTime(), 102) << "time away is not play time";
}

TEST_F(GameClockTest, NowFollowsTheDeviceClockEveryFrameBetweenTicks) {
  engine().LoadScene(GameScenes::kFirstScene);
  Step(0.25);
  int64_t start = Clock().CurrentUtcSeconds;
  EXPECT_EQ(start, testsupport::kTestEpochSeconds);
  // Only the device clock jumps by an hour. Game time reaches just 0.5 s, so "now" moves while the
  // tick time below stays at 0.
  engine().DeviceTime().Shift(std::chrono::seconds(3600));
  Step(0.25);
  EXPECT_EQ(Clock().CurrentUtcSeconds, start + 3600) << "refreshed without a tick";
  EXPECT_EQ(Clock().lastFreshTimeForSecond, 0.0f);
}

TEST_F(GameClockTest, NoTicksWhileTheGameHasNoFocus) {
  engine().LoadScene(GameScenes::kFirstScene);
  Step(0.5);
  engine().SetFocus(false);
  harness.Step(30);
  engine().SetFocus(true);
  // Game time adds up to 0.75 s, still short of the first tick; with the 30 s included it would be
  // far past it.
  Step(0.25);
  EXPECT_EQ(Clock().lastFreshTimeForSecond, 0.0f) << "the time away is not game time";
}

}  // namespace
