// The offline window as a returning player sees it: what it shows, and what each of its three
// buttons grants, clicked through the real click routing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ads/PlayVideoUtils.h"
#include "analytics/EventStatsHelper.h"
#include "core/GameDataManager.h"
#include "core/OfflineView.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/gui/Sprite.h"
#include "ui/GameUIUtils.h"
#include "unit/core/RewardWindowFixture.h"

namespace {

using rewardtest::Big;
using rewardtest::SameAmount;

// Brings the player back after a chosen absence, has the offer made, and then reads or clicks the
// window's widgets by name. Balances and the character are set before the window opens, because
// the tests check what it shows for them. The trainer earns 1 strength and 1 coin a second, and
// the coins are scaled by the band's 0.30, so the usual 200 s are worth 200 strength and 60 coins.
// Results are read from the balances, the remaining offline time and the recorded window messages.
class OfflineViewTest : public rewardtest::RewardWindowTest {
 protected:
  // A trainer with room in its bar (maximum 1000, 1 strength and 1 coin a second away).
  void SetUp() override { UseTrainer(Big(1000), Big(1), Big(1)); }

  // Away for `seconds`, the offer made, and the window started.
  OfflineView* OpenAfter(int64_t seconds) {
    ComeBackAfter(seconds);
    // The offer must be accepted before the frame is stepped, as that frame starts the window
    // whose widgets the callers read.
    EXPECT_TRUE(Offline().ShowOfflineView());
    Step();
    return Window<OfflineView>(WindowID::OfflineView);
  }
  // The window must be open and the widget present, which is why the tests check OpenAfter's
  // result first.
  std::string Text(const char* name) { return Find(WindowID::OfflineView, name)->GetComponent<gui::Label>()->text(); }
  float Fill(const char* name) { return Find(WindowID::OfflineView, name)->GetComponent<gui::Sprite>()->fillAmount(); }
  bool ClickButton(const char* name) { return Click(*Find(WindowID::OfflineView, name)); }
  static bool Sent(const std::string& identity) { return EventStatsHelper::IsContainRepeatStatsEvent(identity); }
};

TEST_F(OfflineViewTest, ShowsTheTimeTheRewardAndTheRates) {
  GameDataManager::Instance().SetStrengthCount(Big(300));
  ASSERT_NE(OpenAfter(200), nullptr);

  // 200 s is 3 minutes and 20 seconds.
  EXPECT_EQ(Text("_TimeLabel"), "Time away: 00:03:20");
  EXPECT_EQ(Text("_StrengthLabel"), "300 [FBF400]+200[-]");
  EXPECT_FLOAT_EQ(Fill("_LastValueProgress"), 0.3f);
  // The add bar shows the total after the gain, not the gain alone: (300 + 200) / 1000 = 0.5, with
  // the old share of 0.3 on its own bar.
  EXPECT_FLOAT_EQ(Fill("_AddValueProgress"), 0.5f);
  EXPECT_EQ(Text("_CoinLabel"), "60.00") << "200 s at the first band's 0.30 (a float, widened)";
  // The bonus comes on top of the plain reward: +200% pays 3 times as much and +400% pays 5 times,
  // the rates expected of the buttons further down.
  EXPECT_EQ(Text("_VideoRateLabel"), "+200% bonus");
  EXPECT_EQ(Text("_DiamondRateLabel"), "+400% bonus");
  EXPECT_EQ(Text("_DiamondCostLabel"), "20");
  EXPECT_TRUE(Sent("Offline_Rewardactionshow"));

  gui::Localization::SetLanguage("German");
  EXPECT_EQ(Text("_TimeLabel"), "Abwesenheit: 00:03:20") << "the time survives a change of language";
}

TEST_F(OfflineViewTest, TheBarsAndTheLabelAtAndNearTheMaximum) {
  struct Case {
    const char* name;
    double strength;
    std::string label;
    float last;
    float add;  // the template's fill (0) when the bar is already full
  };
  const std::vector<Case> cases = {
      {"the gain would overflow: full add bar", 900, "900 [FBF400]+200[-]", 0.9f, 1.0f},
      {"the bar is full: no gain shown", 1000, "1.00K", 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameDataManager::Instance().SetStrengthCount(Big(c.strength));
    ASSERT_NE(OpenAfter(200), nullptr);
    EXPECT_EQ(Text("_StrengthLabel"), c.label);
    EXPECT_FLOAT_EQ(Fill("_LastValueProgress"), c.last);
    EXPECT_FLOAT_EQ(Fill("_AddValueProgress"), c.add);
    // Closing takes the plain reward and also removes the window, so the next case opens a new one
    // with its own balance.
    ASSERT_TRUE(ClickButton("_CloseBtn"));
    // 900 + 200 and 1000 + 200 both end at 1000, although the first case's label still announces
    // the whole +200.
    EXPECT_TRUE(SameAmount(GameDataManager::Instance().StrengthCount(), Big(std::min(c.strength + 200, 1000.0))))
        << "the gain stops at the maximum";
  }
}

TEST_F(OfflineViewTest, ThePortraitFollowsTheCharacter) {
  for (auto [male, portrait] :
       std::vector<std::pair<bool, std::string>>{{true, "icon_fatman"}, {false, "icon_female"}}) {
    SCOPED_TRACE(portrait);
    // Chosen before the window opens; closing it at the end of the pass makes the next portrait
    // come from a new window.
    Data().SetIsMaleCharacter(male);
    ASSERT_NE(OpenAfter(200), nullptr);
    EXPECT_EQ(Find(WindowID::OfflineView, "_PeopleSprite")->GetComponent<gui::Sprite>()->spriteName(), portrait);
    ASSERT_TRUE(ClickButton("_CloseBtn"));
  }
}

TEST_F(OfflineViewTest, EachChoiceGrantsItsMultipleAndCloses) {
  struct Case {
    const char* button;
    int rate;
    int64_t diamondsLeft;
    const char* event;  // the analytics identity the choice sends, if any
  };
  // 200 s away: 200 strength and 60 coins plainly (the band's factor is a float).
  const double kPlainCoins = static_cast<double>(0.30f) * 200;
  // 30 diamonds cover the price of 20, so the diamond choice leaves 10 and the other two leave all
  // 30.
  const std::vector<Case> cases = {
      {"_CloseBtn", 1, 30, "Offline_Rewardactionclose"},
      {"_VideoBtn", 3, 30, nullptr},
      {"_DiamondBtnSprite", 5, 10, "Offline_Rewardactionclick_diamond"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    GameDataManager& goods = GameDataManager::Instance();
    goods.SetStrengthCount(Big(0));
    goods.SetCoinCount(Big(0));
    goods.SetDiamondCount(30);
    // Drops the closings recorded by the previous case, so the check below speaks for this button
    // alone.
    closed.clear();
    ASSERT_NE(OpenAfter(200), nullptr);

    ASSERT_TRUE(ClickButton(c.button));
    // What the ad network reports and the game clock's tick hands over; nothing in flight for
    // the other buttons.
    PlayVideoUtils::Instance().VideoPlaySuccess("");
    // The reported success takes effect at this call, so it has to come before the balances are
    // read.
    PlayVideoUtils::Instance().UpdateVideoStatus();
    Step();

    EXPECT_TRUE(SameAmount(goods.StrengthCount(), Big(200.0 * c.rate))) << goods.StrengthCount().number;
    EXPECT_TRUE(SameAmount(goods.CoinCount(), Big(kPlainCoins * c.rate))) << goods.CoinCount().number;
    EXPECT_EQ(goods.DiamondCount(), c.diamondsLeft);
    // The absence is used up along with the grant, so the same 200 s cannot be paid out again.
    EXPECT_EQ(Offline().OfflineTime(), 0);
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::OfflineView));
    EXPECT_TRUE(WasClosed(WindowID::OfflineView));
    if (c.event) {
      EXPECT_TRUE(Sent(c.event));
    }
  }
}

TEST_F(OfflineViewTest, AFailedVideoLeavesTheOfferOpen) {
  ASSERT_NE(OpenAfter(200), nullptr);
  ASSERT_TRUE(ClickButton("_VideoBtn"));
  PlayVideoUtils::Instance().VideoPlayFailure();
  // A failure is handed over by the same tick as a success, so the checks below run after the game
  // has heard of it.
  PlayVideoUtils::Instance().UpdateVideoStatus();
  Step();

  EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::OfflineView));
  EXPECT_TRUE(SameAmount(GameDataManager::Instance().CoinCount(), Big(0)));
  // The 200 s are kept, which leaves the reward to be claimed with another button.
  EXPECT_EQ(Offline().OfflineTime(), 200);
}

TEST_F(OfflineViewTest, TheDiamondChoiceWithoutDiamondsOpensTheShopAndGrantsNothing) {
  // One short of the price of 20, the closest balance that must be turned down.
  Data().SetDiamond(19);
  ASSERT_NE(OpenAfter(200), nullptr);
  ASSERT_TRUE(ClickButton("_DiamondBtnSprite"));

  EXPECT_TRUE(WasShown(WindowID::ShopView));
  EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::OfflineView));
  EXPECT_EQ(GameDataManager::Instance().DiamondCount(), 19);
  EXPECT_TRUE(SameAmount(GameDataManager::Instance().CoinCount(), Big(0)));
  EXPECT_EQ(Offline().OfflineTime(), 200);
  // The click event belongs to a paid choice, so a refused one must not report it.
  EXPECT_FALSE(Sent("Offline_Rewardactionclick_diamond"));
}

}  // namespace
