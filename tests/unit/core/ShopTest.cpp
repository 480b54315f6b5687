// The shop's rules without its window: what a pack gives and costs, buying one, and the free
// item's random diamonds. Window requests only announce themselves here (no window manager).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "config/AutoCsvReaderManager.h"
#include "core/BigNumber.h"
#include "core/GameDataManager.h"
#include "core/GeneralRewardManager.h"
#include "core/ShopManager.h"
#include "core/TrainerManager.h"
#include "platform/engine/Log.h"
#include "state/CommonDataHandler.h"
#include "support/BigAmounts.h"
#include "support/GameFixture.h"
#include "ui/MessageManager.h"
#include "ui/WindowID.h"

namespace {

using testsupport::SameAmount;

// Calls ShopManager directly and reads the outcome back from the singletons it writes to: balances
// in GameDataManager, the pending reward in GeneralRewardManager, the visit's flag in
// CommonDataHandler. A listener on the message bus, registered in the constructor, collects the
// ids of windows announced as shown, and the tests count reward windows from that record. Expected
// coin amounts are worked out afresh from the trainer's current income, so they stay right after a
// level-up.
class ShopTest : public testsupport::GameTest {
 protected:
  ShopTest() {
    MessageManager::Instance().RegisterMessage(
        MessageName::OnWindowShow,
        MessageDelegate::FromCallable([this](const MessageBody& body) { shown.push_back(body.ParamAs<WindowID>(0)); }));
  }

  ShopManager& Shop() { return ShopManager::Instance(); }
  GameDataManager& Goods() { return GameDataManager::Instance(); }
  GeneralRewardManager& Pending() { return GeneralRewardManager::Instance(); }
  BaseConfigCSVAutoModel& Config() { return AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative(); }
  // Takes the pack's id from the table, not its position in the list.
  static const ShopCoinConfigCSVAutoModel& Pack(int coinId) {
    return AutoCsvReaderManager::Instance().ShopCoinConfigCSVAutoModelDic().at(coinId);
  }
  static BigNumber Income(int seconds) {
    // A copy, because Multiply changes the number in place and would otherwise raise the trainer's
    // stored speed. A speed of 3 over 60 seconds gives 180.
    BigNumber coins = TrainerManager::Instance().TrainerSaveModel().CoinAddSpeed;
    coins.Multiply(seconds);
    return coins;
  }
  int RewardWindowsShown() const {
    return static_cast<int>(std::count(shown.begin(), shown.end(), WindowID::GeneralRewardView));
  }

  std::vector<WindowID> shown;
};

TEST_F(ShopTest, FreeDiamondsAreDrawnFromTheLowerBoundUpToButNotIncludingTheUpper) {
  Config().shop_free_diamond_range = {5, 10};
  std::set<int> seen;
  // The set comparison below fails both on a stray 10 and on a value that never comes up; 2000
  // draws over five values leave next to no room for missing one by chance.
  for (int i = 0; i < 2000; ++i) seen.insert(Shop().FreeDiamon());
  EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9}));

  Config().shop_free_diamond_range = {7, 8};
  EXPECT_EQ(Shop().FreeDiamon(), 7) << "a one-value range";
}

TEST_F(ShopTest, AMissingFreeDiamondRangeGrantsNothingAndSaysSo) {
  // Must exist before the call whose log line it is to catch.
  engine::LogCapture log;
  Config().shop_free_diamond_range.clear();
  EXPECT_EQ(Shop().FreeDiamon(), 0);
  EXPECT_TRUE(log.Contains("shop_free_diamond_range"));
}

TEST_F(ShopTest, AWatchedFreeDiamondVideoMarksTheVisitAndPendsItsDiamonds) {
  Config().shop_free_diamond_range = {5, 10};
  // The failed video goes first, while nothing is pending, so whatever is found after the second
  // call can only come from that one.
  ShopManager::OnFreeDiamondVideo(false);
  EXPECT_FALSE(CommonDataHandler::Instance().HavePayAction());
  EXPECT_EQ(Pending().CurrentRewardType(), GeneralRewardType::None);
  EXPECT_EQ(RewardWindowsShown(), 0);

  ShopManager::OnFreeDiamondVideo(true);
  EXPECT_TRUE(CommonDataHandler::Instance().HavePayAction());
  EXPECT_EQ(Pending().CurrentRewardType(), GeneralRewardType::DIAMOND);
  EXPECT_GE(Pending().DiamondReward(), 5);
  EXPECT_LE(Pending().DiamondReward(), 9);
  EXPECT_EQ(RewardWindowsShown(), 1);
  EXPECT_EQ(Goods().DiamondCount(), 0) << "the diamonds wait for the reward window to close";
}

TEST_F(ShopTest, APackGivesSecondsOfTheIncomeOfTheMomentAndLeavesTheStoredSpeedAlone) {
  // A copy taken beforehand: if GetCoinsNum multiplied the stored speed itself, the comparison two
  // lines down would differ.
  const BigNumber speedBefore = TrainerManager::Instance().TrainerSaveModel().CoinAddSpeed;
  EXPECT_TRUE(SameAmount(Shop().GetCoinsNum(2), Income(Pack(2).coin_time_count)));
  EXPECT_TRUE(SameAmount(TrainerManager::Instance().TrainerSaveModel().CoinAddSpeed, speedBefore));

  TrainerManager::Instance().UpgradeTrainerLevel();
  // Guards the last check: with an unchanged speed, an amount remembered from before the level-up
  // would pass too.
  ASSERT_FALSE(SameAmount(TrainerManager::Instance().TrainerSaveModel().CoinAddSpeed, speedBefore));
  EXPECT_TRUE(SameAmount(Shop().GetCoinsNum(2), Income(Pack(2).coin_time_count)));
}

TEST_F(ShopTest, BuyingSpendsThePriceOnlyWhenTheDiamondsReachIt) {
  struct Case {
    const char* name;
    int64_t balance;  // relative to the price
    bool bought;
  };
  const std::vector<Case> cases = {
      {"exactly the price", 0, true},
      {"one short", -1, false},
      {"more than the price", 7, true},
  };
  const ShopCoinConfigCSVAutoModel& pack = Pack(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture. Without these two resets the window and reward type of the
    // first purchase would still be there when "one short" expects neither.
    shown.clear();
    Pending().SetCurrentRewardType(GeneralRewardType::None);
    const int64_t balance = pack.goods_diamond_cost + c.balance;
    Goods().SetDiamondCount(balance);
    EXPECT_EQ(Shop().IsCanBuyCoins(pack.goods_diamond_cost), c.bought);

    Shop().BuyCoins(pack.coin_id);

    // After a purchase only the offset is left: price + 7 - price = 7. A refused one leaves the
    // whole price - 1.
    EXPECT_EQ(Goods().DiamondCount(), c.bought ? c.balance : balance);
    EXPECT_EQ(RewardWindowsShown(), c.bought ? 1 : 0);
    EXPECT_EQ(Pending().CurrentRewardType(), c.bought ? GeneralRewardType::COIN_ONLY : GeneralRewardType::None);
    if (c.bought) {
      EXPECT_TRUE(SameAmount(Pending().CoinRewardOnly(), Income(pack.coin_time_count)));
    }
  }
}

TEST_F(ShopTest, AnUnknownPackIsRefusedWithALogLine) {
  engine::LogCapture log;
  // Plenty of diamonds, so the refusal rests on the unknown id and not on the balance.
  Goods().SetDiamondCount(1000);
  Shop().BuyCoins(99);
  EXPECT_EQ(Goods().DiamondCount(), 1000);
  EXPECT_EQ(RewardWindowsShown(), 0);
  EXPECT_TRUE(log.Contains("no pack 99"));
}

}  // namespace
