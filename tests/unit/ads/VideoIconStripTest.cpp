// The main screen's reward icons: the slot each new icon takes, the countdown that takes an
// icon down and restarts its offer, the tap that opens the watch-video window, and the flying
// free-coins offer that shares the icons' timer.
#include <gtest/gtest.h>

#include <vector>

#include "ads/VideoTimeComponent.h"
#include "ads/VideoTimeContent.h"
#include "platform/gui/Grid.h"
#include "unit/ads/WatchVideoFixture.h"

namespace watchvideotest {
namespace {

// Raises reward icons on the open main screen through WatchVideoManager and compares two records:
// where the icon objects sit in the strip, and whether the manager still counts an offer as up. An
// icon moves between two parents, the strip while parked and the strip's grid while shown, and
// ShownSlot() turns its place there into a slot number. The timed tests share the 75-second show
// time set in the constructor and pass it by running the game clock.
class VideoIconStripTest : public WatchVideoTest {
 protected:
  VideoIconStripTest() {
    Config().ad_show_time = 75;
    Open();
    strip = View()->gameObject()->GetComponentInChildren<VideoTimeContent>(true);
  }
  // Hides the base fixture's View(), which is the reward window; the strip is looked up under the
  // main view.
  MainView* View() { return mainviewtest::MainViewTest::View(); }

  VideoTimeComponent& IconOf(RewardType type) { return *strip->Icon(type); }
  // Where the icon is shown: its slot, or -1 while it is parked.
  int ShownSlot(RewardType type) {
    engine::GameObject& icon = *IconOf(type).gameObject();
    // A parked icon hangs on the strip itself, so both the active state and the parent must fit
    // before the position means a slot.
    if (!icon.activeInHierarchy() || icon.Parent() != strip->UIGrid->gameObject()) return -1;
    EXPECT_EQ(icon.localPosition().x, 0);
    // Slots run downwards from y 0: with a spacing of L, an icon at y -2L gives slot 2.
    return static_cast<int>(-icon.localPosition().y / strip->intervalLength);
  }
  std::string Countdown(RewardType type) { return IconOf(type).TimeLabel->text(); }

  VideoTimeContent* strip = nullptr;
};

TEST_F(VideoIconStripTest, IconsStartParkedAndHidden) {
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->VideoTimeComponents.size(), 4u);
  for (RewardType type :
       {RewardType::AUTOCLICK, RewardType::FILLSTRENGTH, RewardType::FREECOIN, RewardType::FREEDIAMOND}) {
    engine::GameObject& icon = *IconOf(type).gameObject();
    EXPECT_FALSE(icon.activeSelf());
    EXPECT_EQ(icon.Parent(), strip->gameObject());
    EXPECT_EQ(icon.localPosition(), (engine::Vec3{150, 450, 0}));
  }
}

TEST_F(VideoIconStripTest, ANewIconTakesTheSlotAHiddenOneFreed) {
  Manager().ShowVideoIcon(RewardType::AUTOCLICK);
  Manager().ShowVideoIcon(RewardType::FILLSTRENGTH);
  Manager().ShowVideoIcon(RewardType::FREEDIAMOND);
  EXPECT_EQ(ShownSlot(RewardType::AUTOCLICK), 0);
  EXPECT_EQ(ShownSlot(RewardType::FILLSTRENGTH), 1);
  EXPECT_EQ(ShownSlot(RewardType::FREEDIAMOND), 2);

  // Hiding the middle icon leaves a gap at 1 between 0 and 2, which the next icon fills instead of
  // going to slot 3.
  IconOf(RewardType::FILLSTRENGTH).HideVideoIcon(true);
  EXPECT_EQ(ShownSlot(RewardType::FILLSTRENGTH), -1);
  EXPECT_EQ(IconOf(RewardType::FILLSTRENGTH).gameObject()->Parent(), strip->gameObject());

  Manager().ShowVideoIcon(RewardType::FREECOIN);
  EXPECT_EQ(ShownSlot(RewardType::FREECOIN), 1);
  EXPECT_EQ(ShownSlot(RewardType::FREEDIAMOND), 2);  // the others stay where they are
}

TEST_F(VideoIconStripTest, WithAllFourSlotsTakenTheNextGoesBelowThem) {
  for (RewardType type :
       {RewardType::AUTOCLICK, RewardType::FILLSTRENGTH, RewardType::FREECOIN, RewardType::FREEDIAMOND})
    Manager().ShowVideoIcon(type);
  EXPECT_EQ(ShownSlot(RewardType::FREEDIAMOND), 3);
  // Slots 0 to 3 are in use, so the index for a further icon is 4; no slot is shared.
  EXPECT_EQ(strip->GetVideoIconShowIndex(), 4);
}

TEST_F(VideoIconStripTest, AnIconCountsDownAndThenRestartsItsOffer) {
  Manager().ShowVideoIcon(RewardType::AUTOCLICK);
  EXPECT_EQ(Countdown(RewardType::AUTOCLICK), "01:15");
  Run(1.01);
  EXPECT_EQ(Countdown(RewardType::AUTOCLICK), "01:14");
  EXPECT_TRUE(Manager().IsIconShow(RewardType::AUTOCLICK));

  // 1.01 and 74 seconds make 75.01, just past the show time.
  Run(74);
  EXPECT_EQ(ShownSlot(RewardType::AUTOCLICK), -1);
  EXPECT_FALSE(Manager().IsIconShow(RewardType::AUTOCLICK));
  EXPECT_TRUE(strip->HaveShowIndexList().empty());
}

TEST_F(VideoIconStripTest, TappingAnIconOpensItsRewardAndKeepsTheOfferUpUntilTheWindowCloses) {
  Manager().ShowVideoIcon(RewardType::FILLSTRENGTH);
  Step();
  ASSERT_TRUE(Click(*IconOf(RewardType::FILLSTRENGTH).gameObject()));

  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(Manager().CurrentRewardType(), RewardType::FILLSTRENGTH);
  // The tap parks the icon at once while the manager's flag stays set, so the two records differ
  // until the window closes.
  EXPECT_EQ(ShownSlot(RewardType::FILLSTRENGTH), -1);
  EXPECT_TRUE(Manager().IsIconShow(RewardType::FILLSTRENGTH));  // no new offer while it is open
  ASSERT_TRUE(ClickClose());
  EXPECT_FALSE(Manager().IsIconShow(RewardType::FILLSTRENGTH));
}

TEST_F(VideoIconStripTest, TheFlyingCoinIsTheFreeCoinOffer) {
  engine::GameObject& flyCoin = Obj("_FlyCoin");
  Send(MessageName::FreeCoinGet, {true});
  Step();
  ASSERT_TRUE(flyCoin.activeSelf());
  flyCoin.SetLocalPosition({0, 400, 0});  // where its way crosses the middle of the screen
  ASSERT_TRUE(Click(flyCoin));
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(Manager().CurrentRewardType(), RewardType::FREECOIN);
  EXPECT_FALSE(flyCoin.activeSelf());
}

TEST_F(VideoIconStripTest, AnUntouchedFlyingCoinGoesAwayAfterItsTime) {
  engine::GameObject& flyCoin = Obj("_FlyCoin");
  Send(MessageName::FreeCoinGet, {true});
  Run(74);
  EXPECT_TRUE(flyCoin.activeSelf());
  // 74 seconds leave the coin one second short of its 75; another 1.1 bring it to 75.1.
  Run(1.1);
  EXPECT_FALSE(flyCoin.activeSelf());
  EXPECT_FALSE(Manager().IsIconShow(RewardType::FREECOIN));
}

// The strip on the main screen, for a person to look at (ScreenshotDir()).
TEST_F(VideoIconStripTest, Screens) {
  // FREECOIN is left out because its offer comes as the flying coin, sent for just below.
  for (RewardType type : {RewardType::AUTOCLICK, RewardType::FILLSTRENGTH, RewardType::FREEDIAMOND})
    Manager().ShowVideoIcon(type);
  Send(MessageName::FreeCoinGet, {true});
  Run(2.5);
  EXPECT_TRUE(Shoot(ScreenshotDir() / "VideoIconStrip_1920.png"));
}

}  // namespace
}  // namespace watchvideotest
