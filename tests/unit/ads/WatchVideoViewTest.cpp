// The watch-video window: it shows the panel of the current reward type only, its close button
// takes the offer down (with the free-upgrade button and the interstitial rule), and the
// milestone panel can only be left by claiming.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/WatchVideoView.h"
#include "core/QuestionManager.h"
#include "platform/gui/Localization.h"
#include "unit/ads/WatchVideoFixture.h"

namespace watchvideotest {
namespace {

using mainviewtest::Big;

// Opens the reward window for one reward type after another and checks its panel, its close button
// and what leaving it causes. OpenReward() sets the manager's current type before it shows the
// window, and that type decides which panel appears and which panel the fixture's Member() and
// Text() search. Interstitials start switched off, so a test that expects one calls
// AllowInterstitials() first. This list of panel types serves both the panel test and the
// screenshots at the end.
const std::vector<RewardType> kPanelTypes{RewardType::AUTOCLICK,   RewardType::FILLSTRENGTH,   RewardType::FREECOIN,
                                          RewardType::FREEDIAMOND, RewardType::STRENGTHLEVLUP, RewardType::MILESTONE};

class WatchVideoViewTest : public WatchVideoTest {
 protected:
  void AllowInterstitials() {
    Config().interstitial_ad_control = 1;
    Config().interstitial_ad_show_time_control = 1;
    Config().interstitial_ad_milestone_control = 1;
    // With a show time of 1 a single close brings the interstitial; a test that sets 3 needs three
    // closes.
    Config().interstitial_ad_show_time = 1;
    Config().interstitial_ad_interval_time = 0;
  }
};

TEST_F(WatchVideoViewTest, OnlyThePanelOfTheCurrentRewardIsShown) {
  for (RewardType type : kPanelTypes) {
    SCOPED_TRACE(std::string(RewardTypeText(type)));
    OpenReward(type);
    for (RewardType other : kPanelTypes) {
      RewardHelperBase* panel = View()->Panel(other);
      // The panels of the other types must exist too, only hidden; this also guards the pointer
      // used on the next line.
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(panel->gameObject()->activeInHierarchy(), other == type) << RewardTypeText(other);
    }
    EXPECT_EQ(Find(WindowID::WatchVideoView, "TitleLabel")->GetComponent<gui::Label>()->text(), "Rewards");
    // Claiming is the only way out of the milestone panel.
    EXPECT_EQ(Find(WindowID::WatchVideoView, "CloseBtn")->activeInHierarchy(), type != RewardType::MILESTONE);
    // Closed by code rather than by a click, because the milestone panel offers no close button.
    GameUIUtils::CloseWindow(WindowID::WatchVideoView);
    Step();
  }
}

TEST_F(WatchVideoViewTest, ClosingTakesTheOfferDownAndTheFreeUpgradeButtonWithIt) {
  AllowInterstitials();
  Record(MessageName::FreeUpLevelStatusChange);
  Manager().ShowVideoIcon(RewardType::STRENGTHLEVLUP);
  OpenReward(RewardType::STRENGTHLEVLUP);

  ASSERT_TRUE(ClickClose());
  EXPECT_FALSE(IsOpen());
  EXPECT_FALSE(Manager().IsIconShow(RewardType::STRENGTHLEVLUP));
  EXPECT_FALSE(Manager().BuffIsActive(RewardType::STRENGTHLEVLUP));  // closing buys nothing
  // Recording began before ShowVideoIcon(), yet there is one message, so raising the offer sends
  // none of this name; the one from closing carries false.
  ASSERT_EQ(Sent(MessageName::FreeUpLevelStatusChange).size(), 1u);
  EXPECT_FALSE(Sent(MessageName::FreeUpLevelStatusChange)[0].ParamAs<bool>(0));
  EXPECT_EQ(ads.interstitials, std::vector<ShowAdPlace>{ShowAdPlace::RewardVideoViewClose});
}

TEST_F(WatchVideoViewTest, ClosingCountsTowardsTheInterstitialOnlyWhenItIsAllowed) {
  OpenReward(RewardType::AUTOCLICK);
  ASSERT_TRUE(ClickClose());
  EXPECT_TRUE(ads.interstitials.empty());
  // A close while interstitials are off is not counted, so the three closes below start from 0.
  EXPECT_EQ(CommonDataHandler::Instance().VideoViewClickCount(), 0);

  AllowInterstitials();
  Config().interstitial_ad_show_time = 3;
  for (int close = 1; close <= 3; ++close) {
    OpenReward(RewardType::AUTOCLICK);
    ASSERT_TRUE(ClickClose());
  }
  // One interstitial for three closes: the first two only count.
  EXPECT_EQ(ads.interstitials, std::vector<ShowAdPlace>{ShowAdPlace::RewardVideoViewClose});
}

// Sets up the milestone reward with a reward time of 300 seconds, and works out the expected coins
// separately from the window, as income × 300 × multiplier.
class MilestoneTest : public WatchVideoViewTest {
 protected:
  MilestoneTest() { Config().mile_stone_coin_reward_time = 300; }
  void OpenMilestone(float answerMulti) {
    // The multiplier is set before the window opens, so that the panel comes up with the matching
    // amount.
    QuestionManager::Instance().SetAnswerMulti(answerMulti);
    OpenReward(RewardType::MILESTONE);
  }
  // CoinAddSpeed × mile_stone_coin_reward_time × the answer's multiplier.
  BigNumber Expected(double answerMulti) {
    BigNumber coins = Trainer().TrainerSaveModel().CoinAddSpeed;
    // Multiply() changes the number in place, which is why it works on a local copy; the 300 must
    // match the constructor's reward time.
    coins.Multiply(300 * answerMulti);
    return coins;
  }
};

TEST_F(MilestoneTest, TheCloseButtonIsGoneAndClaimingPaysAndCloses) {
  AllowInterstitials();
  OpenMilestone(1.0f);
  // ClickClose() gives false when the button is missing or cannot be clicked, and the window has
  // to stay open after the attempt.
  EXPECT_FALSE(ClickClose());
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(Text("CoinNumLabel"), Expected(1).ToString());

  double before = Coins();
  ASSERT_TRUE(ClickMember("ClaimBtn"));
  EXPECT_DOUBLE_EQ(Coins() - before, Expected(1).CurrentDoubleNumber());
  EXPECT_FALSE(IsOpen());
  // Claiming has an ad place of its own, different from the one the close button reports.
  EXPECT_EQ(ads.interstitials, std::vector<ShowAdPlace>{ShowAdPlace::Milestone_Close});
}

TEST_F(MilestoneTest, OnlyAWrongAnswerExplainsTheSmallerReward) {
  OpenMilestone(1.0f);
  // The label object is found in both cases; what differs is whether the label itself is enabled.
  EXPECT_FALSE(Member("RewardDescLabel")->GetComponent<gui::Label>()->enabled());
  GameUIUtils::CloseWindow(WindowID::WatchVideoView);
  Step();

  OpenMilestone(0.5f);
  gui::Label& desc = *Member("RewardDescLabel")->GetComponent<gui::Label>();
  EXPECT_TRUE(desc.enabled());
  EXPECT_EQ(desc.text(), "Wrong answer, so the reward is smaller.");  // the table's "#" is a comma
  EXPECT_EQ(Text("CoinNumLabel"), Expected(0.5).ToString());
  double before = Coins();
  ASSERT_TRUE(ClickMember("ClaimBtn"));
  EXPECT_DOUBLE_EQ(Coins() - before, Expected(0.5).CurrentDoubleNumber());
  EXPECT_TRUE(ads.interstitials.empty());  // interstitials are off in this test
}

TEST_F(MilestoneTest, TheWindowShowsTheBaseAndTheQuizMultiplierItIsMadeOf) {
  for (float multi : {1.0f, 0.5f}) {
    SCOPED_TRACE(multi);
    OpenMilestone(multi);
    // The base line shows the amount for a multiplier of 1 in both rounds, even when the quiz
    // halves what is paid.
    EXPECT_EQ(Text("BaseLabel"), "Milestone reward: " + Expected(1).ToString());
    EXPECT_EQ(Text("QuizLabel"), multi == 1.0f ? "Quiz multiplier: \u00D71" : "Quiz multiplier: \u00D70.5");
    GameUIUtils::CloseWindow(WindowID::WatchVideoView);
    Step();
  }
}

// Every panel over the main screen, in every language, for a person to look at (ScreenshotDir()).
struct Shot {
  int height;
  RewardType type;
};

// Adds only the parameter interface, because WatchVideoTest already brings the test base class and
// TestWithParam would add it a second time.
class WatchVideoScreens : public WatchVideoTest, public ::testing::WithParamInterface<Shot> {};

TEST_P(WatchVideoScreens, EveryLanguageFits) {
  const Shot shot = GetParam();
  SetScreen(1080, shot.height);
  QuestionManager::Instance().SetAnswerMulti(0.5f);  // the milestone panel with its explanation
  // The height also picks the character, so each of the two appears in one set of pictures.
  CommonDataHandler::Instance().SetIsMaleCharacter(shot.height == 1920);
  Goods().SetCoinCount(Big(48210));
  Goods().SetDiamondCount(320);
  Open(12);
  GameUIUtils::CloseWindow(WindowID::AnswerView);  // the level-ups on the way reached a quiz
  Step();
  OpenReward(shot.type);
  Run(0.5);  // the opening animation
  for (const char* language : {"English", "German", "French", "Japanese"}) {
    // The language changes while the window is open, and the step after it gives the labels a
    // frame before the picture is taken.
    gui::Localization::SetLanguage(language);
    Step();
    // Type, height and language are all in the name, so the 6 × 2 × 4 = 48 pictures do not
    // overwrite one another.
    std::string name = "WatchVideoView_" + std::string(RewardTypeText(shot.type)) + "_" + std::to_string(shot.height) +
                       "_" + language + ".png";
    EXPECT_TRUE(Shoot(ScreenshotDir() / name, 1080, shot.height)) << name;
  }
}

std::vector<Shot> AllShots() {
  std::vector<Shot> shots;
  for (int height : {1920, 2340})
    for (RewardType type : kPanelTypes) shots.push_back({height, type});
  return shots;
}

// Names in a suite must be unique, and each type occurs at two heights, so the height is part of
// the name.
INSTANTIATE_TEST_SUITE_P(Panels, WatchVideoScreens, ::testing::ValuesIn(AllShots()), [](const auto& info) {
  return std::string(RewardTypeText(info.param.type)) + "_" + std::to_string(info.param.height);
});

}  // namespace
}  // namespace watchvideotest
