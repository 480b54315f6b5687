// The general reward window: the pending reward's panel and "+amount" labels, a claim that
// only closes (the screen below hands the reward out), and rewards that follow one another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "core/GeneralRewardManager.h"
#include "core/GeneralRewardView.h"
#include "platform/gui/Label.h"
#include "ui/GameUIUtils.h"
#include "unit/core/RewardWindowFixture.h"

namespace {

using rewardtest::Big;
using rewardtest::SameAmount;

// Each test sets the pending kind and amount on the manager, shows the window and reads its parts.
// The order matters, as the amounts must be in place before the window opens.
class GeneralRewardTest : public rewardtest::RewardWindowTest {
 protected:
  GeneralRewardManager& Pending() { return GeneralRewardManager::Instance(); }
  engine::GameObject* Part(const char* name) { return Find(WindowID::GeneralRewardView, name); }
  // The label is used without a null check, so the window has to be open and the named part has to
  // carry a Label.
  std::string Text(const char* name) { return Part(name)->GetComponent<gui::Label>()->text(); }
  // The one reward panel that shows; empty when none does.
  std::vector<std::string> VisiblePanels() {
    // Names are collected in the fixed order of the list below, so an expected list with several
    // panels would have to follow that order too.
    std::vector<std::string> visible;
    for (const char* panel : {"_StrengthAndCoin", "_Coin", "_Diamond"})
      if (Part(panel)->activeSelf()) visible.emplace_back(panel);
    return visible;
  }
};

TEST_F(GeneralRewardTest, ShowsThePanelAndAmountsOfThePendingKind) {
  // `set` prepares the manager, `panels` lists what must show, and `labels` pairs a part's name
  // with its expected text.
  struct Case {
    const char* name;
    void (*set)(GeneralRewardManager&);
    std::vector<std::string> panels;
    std::vector<std::pair<const char*, std::string>> labels;
  };
  // Amounts from a thousand up get two decimals and a unit letter: 1500 reads "+1.50K" and
  // Big(2.5, 2), which is 2.5 million, reads "+2.50M". Smaller ones stay plain, as "+10" and "+25"
  // do.
  const std::vector<Case> cases = {
      {"coins only",
       [](GeneralRewardManager& m) {
         m.SetCurrentRewardType(GeneralRewardType::COIN_ONLY);
         m.SetCoinRewardOnly(Big(1500));
       },
       {"_Coin"},
       {{"_CoinOnlyLabel", "+1.50K"}}},
      {"diamonds",
       [](GeneralRewardManager& m) {
         m.SetCurrentRewardType(GeneralRewardType::DIAMOND);
         m.SetDiamondReward(25);
       },
       {"_Diamond"},
       {{"_DiamondLabel", "+25"}}},
      {"strength and coins",
       [](GeneralRewardManager& m) {
         m.SetCurrentRewardType(GeneralRewardType::STRENGTH_AND_COIN);
         m.SetStrengthReward(Big(10));
         m.SetCointhReward(Big(2.5, 2));
       },
       {"_StrengthAndCoin"},
       {{"_StrengthLabel", "+10"}, {"_CoinLabel", "+2.50M"}}},
      {"nothing pending", [](GeneralRewardManager& m) { m.SetCurrentRewardType(GeneralRewardType::None); }, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The manager is shared by all cases and a claim clears no amount. In the last case the
    // earlier amounts are therefore still stored, and the kind None alone must hide the panels.
    c.set(Pending());
    Show(WindowID::GeneralRewardView);
    ASSERT_NE(Window<GeneralRewardView>(WindowID::GeneralRewardView), nullptr);
    EXPECT_EQ(VisiblePanels(), c.panels);
    for (const auto& [label, text] : c.labels) EXPECT_EQ(Text(label), text) << label;
    // Closes the window so that the next case opens it afresh with its own reward. The button must
    // work even when no panel shows.
    ASSERT_TRUE(Click(*Part("_ClaimBtn")));
  }
}

TEST_F(GeneralRewardTest, TheClaimClosesTheWindowAndLeavesTheHandOutToTheScreenBelow) {
  Pending().SetCurrentRewardType(GeneralRewardType::COIN_ONLY);
  Pending().SetCoinRewardOnly(Big(500));
  Show(WindowID::GeneralRewardView);

  ASSERT_TRUE(Click(*Part("_ClaimBtn")));
  EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::GeneralRewardView));
  EXPECT_EQ(closed, std::vector<WindowID>{WindowID::GeneralRewardView});
  // The coin balance is still zero: the claim itself pays nothing.
  EXPECT_TRUE(SameAmount(GameDataManager::Instance().CoinCount(), Big(0)));
  // The amount has to outlive the window, because the screen below reads it to hand the reward out
  // after the close.
  EXPECT_TRUE(SameAmount(Pending().CoinRewardOnly(), Big(500))) << "nothing is cleared after a claim";
}

TEST_F(GeneralRewardTest, TheManagerKeepsACopyOfTheProducersAmount) {
  BigNumber producer = Big(300);
  Pending().SetCoinRewardOnly(producer);
  // Multiply changes the producer's object in place, to 3000. A manager that kept a reference to
  // it would now report 3000 instead of 300.
  producer.Multiply(10);
  EXPECT_TRUE(SameAmount(Pending().CoinRewardOnly(), Big(300)));
}

TEST_F(GeneralRewardTest, ASecondRewardOverwritesTheFirstAndShowsAlone) {
  Pending().SetCurrentRewardType(GeneralRewardType::COIN_ONLY);
  Pending().SetCoinRewardOnly(Big(100));
  Show(WindowID::GeneralRewardView);
  ASSERT_TRUE(Click(*Part("_ClaimBtn")));

  // The 100 coins are still stored at this point; changing the kind is what must keep their panel
  // out of the second window.
  Pending().SetCurrentRewardType(GeneralRewardType::DIAMOND);
  Pending().SetDiamondReward(7);
  Show(WindowID::GeneralRewardView);
  // The whole list is compared, so a coin panel left visible from the first showing would fail
  // here.
  EXPECT_EQ(VisiblePanels(), std::vector<std::string>{"_Diamond"});
  EXPECT_EQ(Text("_DiamondLabel"), "+7");
}

}  // namespace
