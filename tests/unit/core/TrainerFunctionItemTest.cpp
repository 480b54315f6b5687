// The four function items of the main screen: what they show, when they unlock, what a press
// buys, and how they hold up the free-coins offer.
#include <string>

#include "ads/WatchVideoManager.h"
#include "core/TrainerFunctionItem.h"
#include "platform/gui/Localization.h"
#include "state/CommonDataHandler.h"
#include "unit/core/MainViewFixture.h"

namespace mainviewtest {
namespace {

// Levels at which the shipped tables unlock the four functions, in item order.
constexpr int kAllUnlocked = 28;

// Drives the items through an opened main window rather than on their own. A test first sets what
// the window should open on, such as coins or guide progress, then calls Open with a trainer
// level, then reads labels or presses buttons. Item finds an item by its function type, and the
// other helpers go through it to a named child object. Purchases are judged by the coins left and
// the levels in the trainer's save record.
class TrainerFunctionItemTest : public MainViewTest {
 protected:
  // The ASSERT macros need a function returning void, so a missing type is recorded with
  // ADD_FAILURE and the first item is returned to give the reference something to bind. The window
  // must be open and hold at least one item.
  TrainerFunctionItem& Item(TrainerFunctionType type) {
    for (const auto& item : View()->FunctionItems())
      if (item->FunctionType() == type) return *item;
    ADD_FAILURE() << "no item of type " << static_cast<int>(type);
    return *View()->FunctionItems().front();
  }
  // The name must exist below the item, since the descendant is dereferenced without a check.
  engine::GameObject& Part(TrainerFunctionType type, const char* name) {
    return *Item(type).gameObject()->FindDescendant(name);
  }
  std::string Text(TrainerFunctionType type, const char* name) {
    return Part(type, name).GetComponent<gui::Label>()->text();
  }
  // The value label as the player reads it: markup left out, its two lines.
  std::string Value(TrainerFunctionType type) {
    return Part(type, "_ValueLabel").GetComponent<gui::Label>()->printedText();
  }
};

TEST_F(TrainerFunctionItemTest, ItemsShowTheValueNowAndAfterTheNextUpgradeAndItsPrice) {
  struct Case {
    TrainerFunctionType type;
    const char* value;
    const char* cost;
  };
  const Case cases[] = {
      {TrainerFunctionType::StrengthMax, "10\n\u2192 11.50", "15"},  // the current maximum times 1.15
      {TrainerFunctionType::StrengthAddSpeed, "1/s\n\u2192 1.13/s", "30"},
      {TrainerFunctionType::StrengthOfflineAddSpeed, "1/s\n\u2192 1.14/s", "80"},
      {TrainerFunctionType::ClickAddCoin, "2\n\u2192 2.28", "150"},
  };
  Open(kAllUnlocked);
  ASSERT_EQ(View()->FunctionItems().size(), 4u);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(Value(c.type), c.value);
    EXPECT_EQ(Text(c.type, "_CostLabel"), c.cost);
  }
}

TEST_F(TrainerFunctionItemTest, SpeedsReadInTheLanguageShownAndFollowAChangeOfIt) {
  Open(kAllUnlocked);
  gui::Localization::SetLanguage("Japanese");
  // No frame is run between the language change and this read, so the label has to follow the
  // change at once. Only the unit differs; the numbers stay the same.
  EXPECT_EQ(Value(TrainerFunctionType::StrengthAddSpeed), "1/\u79d2\n\u2192 1.13/\u79d2");
  EXPECT_EQ(Value(TrainerFunctionType::ClickAddCoin), "2\n\u2192 2.28");  // a tap's worth has no unit
  gui::Localization::SetLanguage("English");
  EXPECT_EQ(Value(TrainerFunctionType::StrengthAddSpeed), "1/s\n\u2192 1.13/s");
}

TEST_F(TrainerFunctionItemTest, AnItemUnlocksAtTheLevelUpThatReachesItsLevel) {
  Open(2);
  // The reference is kept across the level-up, so the same item object has to change state, not a
  // replacement for it.
  TrainerFunctionItem& item = Item(TrainerFunctionType::StrengthMax);
  EXPECT_FALSE(item.IsUnlcok());
  EXPECT_TRUE(Part(TrainerFunctionType::StrengthMax, "_UnlockGo").activeSelf());
  EXPECT_FALSE(Part(TrainerFunctionType::StrengthMax, "_FreeGo").activeSelf());
  EXPECT_EQ(Text(TrainerFunctionType::StrengthMax, "_UnlockLabel"), "Unlocks at Lv. 3");

  Trainer().UpgradeTrainerLevel();
  ASSERT_EQ(Level(), 3);
  EXPECT_TRUE(item.IsUnlcok());
  EXPECT_FALSE(Part(TrainerFunctionType::StrengthMax, "_UnlockGo").activeSelf());
  EXPECT_TRUE(Part(TrainerFunctionType::StrengthMax, "_FreeGo").activeSelf());
  // Level 3 opens only the first of these two items, which shows that each has its own unlock
  // level.
  EXPECT_FALSE(Item(TrainerFunctionType::StrengthAddSpeed).IsUnlcok());
}

TEST_F(TrainerFunctionItemTest, APressBuysTheUpgradeAndTheButtonGreysOnceCoinsRunShort) {
  Goods().SetCoinCount(Big(40));
  Open(kAllUnlocked);
  // Recording has to start before the click, or the messages of the purchase would be missed.
  Record(MessageName::LevelChangeAction);
  engine::GameObject& button = Part(TrainerFunctionType::StrengthAddSpeed, "_CostBtnSprite");
  ASSERT_TRUE(Click(button));
  EXPECT_DOUBLE_EQ(Coins(), 10);
  EXPECT_EQ(Trainer().TrainerSaveModel().StrengthRecoveLevel, 2);
  EXPECT_EQ(Value(TrainerFunctionType::StrengthAddSpeed), "1.13/s\n\u2192 1.28/s");
  // The price grew by 1.15, from 30 to 34.50, so the 10 coins left from 40 no longer cover it.
  EXPECT_EQ(Text(TrainerFunctionType::StrengthAddSpeed, "_CostLabel"), "34.50");
  // One press announces itself twice.
  EXPECT_EQ(Sent(MessageName::LevelChangeAction).size(), 2u);
  // 10 coins buy nothing now: the button is grey and takes no click.
  EXPECT_FALSE(Click(button));
  EXPECT_EQ(Trainer().TrainerSaveModel().StrengthRecoveLevel, 2);
}

TEST_F(TrainerFunctionItemTest, TheNowValuesAgreeWithTheStrengthBarAndTheCoinButton) {
  Open(kAllUnlocked);
  const TrainerSaveModel& record = Trainer().TrainerSaveModel();
  std::string maximum = BigNumber(record.StrengthMax).ToString();
  std::string perTap = BigNumber(record.CoinClickGetNum).ToString();
  // Taking one character more than the number includes the line break, so the whole first line
  // must match. With a maximum of "10" the first three characters must be "10\n"; a label starting
  // "10.50" would fail.
  EXPECT_EQ(Value(TrainerFunctionType::StrengthMax).substr(0, maximum.size() + 1), maximum + "\n");
  EXPECT_EQ(Value(TrainerFunctionType::ClickAddCoin).substr(0, perTap.size() + 1), perTap + "\n");
  EXPECT_NE(LabelOf("_ClickAddCoinLabel").printedText().find(perTap), std::string::npos);
}

TEST_F(TrainerFunctionItemTest, TheBuyButtonLightsUpTheFrameTheCoinsSuffice) {
  Goods().SetCoinCount(Big(10));
  Open(kAllUnlocked);
  // With the sweep just past, the next one is most of a second away, so the click below can only
  // succeed if the button reacts to the coin change itself.
  Run(1.05);  // past the screen's once-a-second sweep
  engine::GameObject& button = Part(TrainerFunctionType::StrengthAddSpeed, "_CostBtnSprite");
  Goods().GoodsChange(ItemType::Coin, Big(20.5), true);  // 30.5 on a price of 30
  ASSERT_TRUE(Click(button));
  EXPECT_EQ(Trainer().TrainerSaveModel().StrengthRecoveLevel, 2);
  EXPECT_DOUBLE_EQ(Coins(), 0.5);
}

TEST_F(TrainerFunctionItemTest, TheFreeCoinsOfferWaitsForEveryItemOpenAndOutOfReach) {
  struct Case {
    const char* name;
    int level;
    double coins;
    int cannotUpgrade;
    bool offer;
  };
  // Locked items are not counted as unable to upgrade: at level 8 the count is 2 and the offer
  // stays off. In the last case 20 coins cover the price of 15 but not 30, 80 or 150, which leaves
  // 3 and again no offer.
  const Case cases[] = {
      {"all locked, no coins", 1, 0, 0, false},
      {"two open, no coins", 8, 0, 2, false},
      {"all open, no coins", kAllUnlocked, 0, 4, true},
      {"all open, one affordable", kAllUnlocked, 20, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own fresh state, so the reset comes before the coins are set and the
    // window is opened.
    ResetProcessState();
    Goods().SetCoinCount(Big(c.coins));
    Open(c.level);
    Run(1.05);
    EXPECT_EQ(View()->CantUpgradeCoutn(), c.cannotUpgrade);
    EXPECT_EQ(WatchVideoManager::Instance().allBtnCanNotUpgrade, c.offer);
    GameUIUtils::CloseWindow(WindowID::MainView);
    Step();
  }
}

TEST_F(TrainerFunctionItemTest, TheGuidedPressBuysTheGuidedItem) {
  Goods().SetCoinCount(Big(100));
  CommonDataHandler::Instance().SetCurrentCompleteGuideIndex(3);
  Open(kAllUnlocked);
  Send(MessageName::GuideStepClick);
  EXPECT_EQ(Trainer().TrainerSaveModel().StrengthRecoveLevel, 2);
  EXPECT_EQ(Trainer().TrainerSaveModel().StrengthLevel, 1);
  // The coins tell which item was bought: 100 would also have covered the items at 15 and 80, but
  // only the price of 30 leaves 70.
  EXPECT_DOUBLE_EQ(Coins(), 70);
}

}  // namespace
}  // namespace mainviewtest
