// The reward panels of the watch-video window: what their labels say for the configured
// amounts, what a watched, failed or diamond-paid reward grants, and the free-diamond offer
// that pays its smaller amount to a player who closes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GeneralRewardManager.h"
#include "state/CommonDataHandler.h"
#include "unit/ads/WatchVideoFixture.h"

namespace watchvideotest {
namespace {

using mainviewtest::Big;

class RewardHelpersTest : public WatchVideoTest {
 protected:
  // Every OnWindowShow announced from now on.
  std::vector<WindowID> ShownWindows() {
    // Record(MessageName::OnWindowShow) has to be called before the windows of interest open. The
    // first parameter of each message is the window's id.
    std::vector<WindowID> ids;
    for (const MessageBody& body : Sent(MessageName::OnWindowShow)) ids.push_back(body.ParamAs<WindowID>(0));
    return ids;
  }
};

// The two amounts a reward is configured with, and the label text they must produce.
struct MultipleCase {
  RewardType type;
  int video, diamond;
  const char* expected;
};

class MultipleLabelTest : public RewardHelpersTest, public ::testing::WithParamInterface<MultipleCase> {};

TEST_P(MultipleLabelTest, ComparesTheDiamondAndTheVideoAmounts) {
  const MultipleCase& c = GetParam();
  // The same pair goes into the settings of several reward types, so a case need not know which of
  // them its own type reads.
  Config().auto_click_coin_ad_time = Config().extra_coin_reward_ad_time = Config().free_train_limited_time_ad = c.video;
  Config().auto_click_coin_diamond_time = Config().extra_coin_reward_diamond_time =
      Config().free_train_limited_time_diamond = c.diamond;
  // For free diamonds the second amount is the one granted without a video, so it is not a
  // purchase as it is for the other types.
  Config().free_diamond_ad_num = c.video;
  Config().free_diamond_num = c.diamond;
  OpenReward(c.type);
  EXPECT_EQ(Text("MultiPleLabel"), c.expected);
}

// The label is the diamond amount divided by the video amount: 90 / 30 gives X3 and 30 / 40 gives
// X0.75. It keeps at most two decimals, so 100 / 90 becomes X1.11, and drops trailing zeros. A
// video amount of 0 must give X0 instead of a division by zero. FREEDIAMOND turns the ratio round,
// 10 / 5, which gives X2.
INSTANTIATE_TEST_SUITE_P(
    Amounts, MultipleLabelTest,
    ::testing::Values(MultipleCase{RewardType::AUTOCLICK, 30, 90, "X3"},
                      MultipleCase{RewardType::AUTOCLICK, 40, 30, "X0.75"},  // the video gives more
                      MultipleCase{RewardType::AUTOCLICK, 0, 30, "X0"},      // nothing configured
                      MultipleCase{RewardType::FREECOIN, 60, 150, "X2.5"},   // the fraction shows
                      MultipleCase{RewardType::AUTOCLICK, 90, 100, "X1.11"},
                      MultipleCase{RewardType::STRENGTHLEVLUP, 20, 60, "X3"},
                      MultipleCase{RewardType::FREEDIAMOND, 10, 5, "X2"}),  // here the video is the bigger
    [](const auto& info) {
      // GoogleTest needs unique names made of letters, digits and underscores. Two cases with the
      // same type and amounts would collide, even with different expected labels.
      return std::string(RewardTypeText(info.param.type)) + "_" + std::to_string(info.param.video) + "_" +
             std::to_string(info.param.diamond);
    });

TEST_F(RewardHelpersTest, LabelsShowTheVideoAmountAndThePriceInTheCurrentLanguage) {
  Config().auto_click_coin_ad_time = 30;
  Config().auto_click_coin_diamond_cost = 25;
  Config().extra_coin_reward_ad_time = 60;
  Config().free_train_limited_time_ad = 45;
  Config().free_strength_refill_diamond_cost = 12;
  Open(12);

  OpenReward(RewardType::AUTOCLICK);
  EXPECT_EQ(Text("TimeLabel"), "Auto tap for 30s");
  EXPECT_EQ(Text("DiamondCostLabel"), "25");
  // The language changes while the window is open, so the panel has to rebuild its text from the
  // amount and not just translate a fixed string.
  gui::Localization::SetLanguage("German");
  Step();
  EXPECT_EQ(Text("TimeLabel"), "Auto-Tippen für 30 s");  // the amount survives a change of language
  gui::Localization::SetLanguage("English");
  GameUIUtils::CloseWindow(WindowID::WatchVideoView);
  Step();

  OpenReward(RewardType::FREECOIN);
  // The expected coins are the trainer's CoinAddSpeed times the 60 configured above. The label is
  // compared with BigNumber's own formatting, so the test does not depend on how large the number
  // is.
  BigNumber coins = Trainer().TrainerSaveModel().CoinAddSpeed;
  coins.Multiply(60);
  EXPECT_EQ(Text("RewardCountLabel"), "+" + coins.ToString());
  GameUIUtils::CloseWindow(WindowID::WatchVideoView);
  Step();

  OpenReward(RewardType::FILLSTRENGTH);
  EXPECT_EQ(Text("DiamondCostLabel"), "12");
  GameUIUtils::CloseWindow(WindowID::WatchVideoView);
  Step();

  OpenReward(RewardType::STRENGTHLEVLUP);
  EXPECT_EQ(Text("TimeLabel"), "Free training for 45s");
}

TEST_F(RewardHelpersTest, TheFreeTrainingPanelShowsThePlayersCharacter) {
  for (bool male : {true, false}) {
    CommonDataHandler::Instance().SetIsMaleCharacter(male);
    // The panel is opened afresh for each character, so the sprite only has to be right at
    // opening.
    OpenReward(RewardType::STRENGTHLEVLUP);
    EXPECT_EQ(Member("PeopleSprite")->GetComponent<gui::Sprite>()->spriteName(),
              male ? "icon_video_fatman" : "icon_video_female");
    GameUIUtils::CloseWindow(WindowID::WatchVideoView);
    Step();
  }
}

TEST_F(RewardHelpersTest, AWatchedVideoGrantsTheVideoAmountTakesTheOfferDownAndCloses) {
  Config().auto_click_coin_ad_time = 30;
  Config().auto_click_coin_diamond_time = 90;
  ads.ready = true;
  // The icon is put up first, otherwise the check that it is gone after the reward would pass
  // without the reward doing anything.
  Manager().ShowVideoIcon(RewardType::AUTOCLICK);
  OpenReward(RewardType::AUTOCLICK);

  ASSERT_TRUE(ClickMember("WatchVideoBtn"));
  EXPECT_EQ(ads.videosShown, std::vector<ShowAdPlace>{ShowAdPlace::AutoClick});  // the place numbered like the reward
  WatchVideo(true);

  // The amounts differ, 30 for the video and 90 for diamonds, so a grant from the wrong setting
  // would be noticed.
  EXPECT_EQ(Manager().GetBuffLaveTime(RewardType::AUTOCLICK), 30);
  EXPECT_FALSE(Manager().IsIconShow(RewardType::AUTOCLICK));
  EXPECT_FALSE(IsOpen());
}

TEST_F(RewardHelpersTest, AFailedOrSkippedVideoGrantsNothingAndLeavesTheWindowOpen) {
  Config().auto_click_coin_ad_time = 30;
  ads.ready = true;
  Manager().ShowVideoIcon(RewardType::AUTOCLICK);
  OpenReward(RewardType::AUTOCLICK);

  ASSERT_TRUE(ClickMember("WatchVideoBtn"));
  WatchVideo(false);
  EXPECT_TRUE(IsOpen());
  EXPECT_FALSE(Manager().BuffIsActive(RewardType::AUTOCLICK));
  // The offer's icon has to survive a failed attempt, because only a granted reward takes it down.
  EXPECT_TRUE(Manager().IsIconShow(RewardType::AUTOCLICK));

  // The offer still works: a second try that is watched grants.
  ASSERT_TRUE(ClickMember("WatchVideoBtn"));
  WatchVideo(true);
  EXPECT_TRUE(Manager().BuffIsActive(RewardType::AUTOCLICK));
  EXPECT_FALSE(IsOpen());
}

TEST_F(RewardHelpersTest, DiamondsPayForTheDiamondAmount) {
  Config().free_train_limited_time_diamond = 120;
  Config().free_train_diamond_cost = 20;
  Goods().SetDiamondCount(50);
  // Recording starts before the purchase so that the message sent by the grant is caught.
  Record(MessageName::FreeUpLevelStatusChange);
  OpenReward(RewardType::STRENGTHLEVLUP);

  ASSERT_TRUE(ClickMember("DiamondBtn"));
  // 50 diamonds less the price of 20 leaves 30, and the buff runs for the diamond amount of 120.
  EXPECT_EQ(Goods().DiamondCount(), 30);
  EXPECT_EQ(Manager().GetBuffLaveTime(RewardType::STRENGTHLEVLUP), 120);
  EXPECT_FALSE(IsOpen());
  // The main screen's free-upgrade button goes down with the window.
  ASSERT_EQ(Sent(MessageName::FreeUpLevelStatusChange).size(), 1u);
  EXPECT_FALSE(Sent(MessageName::FreeUpLevelStatusChange)[0].ParamAs<bool>(0));
}

TEST_F(RewardHelpersTest, TooFewDiamondsOpenTheShopAndTakeNothing) {
  Config().auto_click_coin_diamond_cost = 25;
  // One diamond short of the price of 25, the closest balance that must still be refused.
  Goods().SetDiamondCount(24);
  OpenReward(RewardType::AUTOCLICK);
  // Recording starts after the reward window is open, so the list holds just what the click opens.
  Record(MessageName::OnWindowShow);

  ASSERT_TRUE(ClickMember("DiamondBtn"));
  EXPECT_EQ(ShownWindows(), std::vector<WindowID>{WindowID::ShopView});
  EXPECT_EQ(Goods().DiamondCount(), 24);
  EXPECT_FALSE(Manager().BuffIsActive(RewardType::AUTOCLICK));
  EXPECT_TRUE(IsOpen());
}

TEST_F(RewardHelpersTest, FillStrengthFillsTheBarForAVideo) {
  ads.ready = true;
  // The bar starts at 1 so that there is something to fill, and the maximum is read before the
  // video for the comparison afterwards.
  Goods().SetStrengthCount(Big(1));
  BigNumber max = Trainer().TrainerSaveModel().StrengthMax;
  OpenReward(RewardType::FILLSTRENGTH);
  ASSERT_TRUE(ClickMember("WatchVideoBtn"));
  EXPECT_EQ(ads.videosShown, std::vector<ShowAdPlace>{ShowAdPlace::StrengthFull});
  WatchVideo(true);
  EXPECT_DOUBLE_EQ(StrengthNow(), max.CurrentDoubleNumber());  // full, and no more than full
  EXPECT_FALSE(IsOpen());
}

// Free diamonds over the main screen, as the player meets them: the diamonds land when the
// reward window closes.
class FreeDiamondsTest : public RewardHelpersTest {
 protected:
  // Set in the constructor because each test in this fixture relies on the pair: 10 diamonds with
  // the video, 5 without, hence the X2 on the label.
  FreeDiamondsTest() {
    Config().free_diamond_ad_num = 10;
    Config().free_diamond_num = 5;
  }
  void CollectReward() {
    // A failed ASSERT leaves only this helper, so the calling test goes on to its own checks of
    // the balance.
    ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::GeneralRewardView));
    GameUIUtils::CloseWindow(WindowID::GeneralRewardView);
    Run(1.2);  // the fly-in, then the diamonds
  }
};

TEST_F(FreeDiamondsTest, ThePanelOffersTheFreeAmountAndTheVideoMultiple) {
  OpenReward(RewardType::FREEDIAMOND);
  EXPECT_EQ(Text("RewardCountLabel"), "+5");
  EXPECT_EQ(Text("MultiPleLabel"), "X2");
  // This panel has no diamond button: the alternative to the video is closing the window, which
  // grants the smaller amount.
  EXPECT_EQ(View()->Panel(RewardType::FREEDIAMOND)->gameObject()->FindDescendant("DiamondBtn"), nullptr);
}

TEST_F(FreeDiamondsTest, TheVideoGrantsTheVideoAmount) {
  Open();
  Goods().SetDiamondCount(100);
  ads.ready = true;
  OpenReward(RewardType::FREEDIAMOND);
  ASSERT_TRUE(ClickMember("WatchVideoBtn"));
  WatchVideo(true);
  EXPECT_FALSE(IsOpen());
  CollectReward();
  // 100 plus the video amount of 10. The 5 for closing is not added, although the window closes
  // here too.
  EXPECT_EQ(Goods().DiamondCount(), 110);
}

TEST_F(FreeDiamondsTest, ClosingWithoutTheVideoGrantsTheFreeAmountEachTime) {
  Open();
  Goods().SetDiamondCount(100);
  // The balance carries over between the rounds: 100 + 5 = 105, then 105 + 5 = 110. The second
  // round shows that the offer pays again.
  for (int64_t expected : {105, 110}) {
    OpenReward(RewardType::FREEDIAMOND);
    ASSERT_TRUE(ClickClose());
    EXPECT_FALSE(IsOpen());
    CollectReward();
    EXPECT_EQ(Goods().DiamondCount(), expected);  // nothing is ever paid for this offer
  }
}

}  // namespace
}  // namespace watchvideotest
