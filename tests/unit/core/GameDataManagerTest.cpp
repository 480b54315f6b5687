// The goods gate: spends that the balance cannot cover are refused and change nothing, every
// change is stored before it is announced, strength stops at the trainer's maximum, and the
// first launch's starting balances.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/AutoCsvReaderManager.h"
#include "core/GameDataManager.h"
#include "core/GameTimeManager.h"
#include "core/TrainerManager.h"
#include "unit/core/EconomyFixture.h"

namespace {

using economytest::Big;
using economytest::SameAmount;

// Balances are set up directly through Data(), whose setters send no message, so `sent` holds only
// what the gate itself announces.
class GameDataManagerTest : public economytest::EconomyTest {
 protected:
  GameDataManager& Goods() { return GameDataManager::Instance(); }
};

// One spend and its outcome: `left` is the expected balance afterwards, which for a refused spend
// equals `balance`.
struct BigSpend {
  const char* name;
  ItemType type;
  BigNumber balance;
  BigNumber cost;
  bool accepted;
  BigNumber left;
};

TEST_F(GameDataManagerTest, ABigNumberSpendIsRefusedWhenTheBalanceFallsShort) {
  // The unit is a power of 1000 and must take part in the comparison. Big(1.5, 1) is 1500 and
  // exactly covers a cost of 1500, while Big(999, 1) is 999,000 and falls short of Big(1, 2), a
  // million, although 999 is larger than 1.
  const std::vector<BigSpend> cases = {
      {"coins: the whole balance", ItemType::Coin, Big(50), Big(50), true, Big(0)},
      {"coins: one short", ItemType::Coin, Big(49), Big(50), false, Big(49)},
      {"coins: thousands, the whole balance", ItemType::Coin, Big(1.5, 1), Big(1500), true, Big(0)},
      {"coins: a larger unit", ItemType::Coin, Big(999, 1), Big(1, 2), false, Big(999, 1)},
      {"strength: part of it", ItemType::Strength, Big(8), Big(3), true, Big(5)},
      {"strength: one short", ItemType::Strength, Big(2), Big(3), false, Big(2)},
  };
  for (const BigSpend& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the messages of earlier cases would be counted in the size check at the end of
    // the loop.
    sent.clear();
    if (c.type == ItemType::Coin) Data().SetCoin(c.balance);
    if (c.type == ItemType::Strength) Data().SetStrength(c.balance);

    // The question comes before the spend, because the spend changes the balance it is asked
    // about. Both must give the same answer.
    EXPECT_EQ(Goods().CurrencyIsEnough(c.type, c.cost), c.accepted);
    EXPECT_EQ(Goods().GoodsChange(c.type, c.cost, false), c.accepted);

    BigNumber left = c.type == ItemType::Coin ? Data().Coin() : Data().Strength();
    EXPECT_TRUE(SameAmount(left, c.left)) << left.number << "#" << left.units;
    // SameAmount compares normalised copies, so it is no proof of how a zero is stored. The unit
    // is therefore checked on its own, as in the case that spends 1500 out of 1.5 thousand.
    if (c.left.number == 0) {
      EXPECT_EQ(left.units, 0) << "an emptied balance is a plain zero";
    }
    EXPECT_EQ(sent.size(), c.accepted ? 1u : 0u) << "a refused spend sends nothing";
  }
}

TEST_F(GameDataManagerTest, DiamondCostsOfEveryAmountTypeAreTruncatedTowardZero) {
  struct Case {
    const char* name;
    // A function per case lets each cost reach GoodsChange in its own C++ type. A shared cost
    // field would convert them all to one type and leave the other conversions untested.
    bool (*spend)(GameDataManager&);
    bool accepted;
    int64_t left;
  };
  const std::vector<Case> cases = {
      {"int, the whole balance", [](GameDataManager& g) { return g.GoodsChange(ItemType::Diamond, 10, false); }, true,
       0},
      {"int, one more", [](GameDataManager& g) { return g.GoodsChange(ItemType::Diamond, 11, false); }, false, 10},
      {"long", [](GameDataManager& g) { return g.GoodsChange(ItemType::Diamond, int64_t{4}, false); }, true, 6},
      {"double 10.99 is 10", [](GameDataManager& g) { return g.GoodsChange(ItemType::Diamond, 10.99, false); }, true,
       0},
      {"big number 10.9 is 10", [](GameDataManager& g) { return g.GoodsChange(ItemType::Diamond, Big(10.9), false); },
       true, 0},
      {"big number 11", [](GameDataManager& g) { return g.GoodsChange(ItemType::Diamond, Big(11), false); }, false, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from 10 again, since an accepted spend in the case before has lowered the
    // balance.
    Data().SetDiamond(10);
    sent.clear();
    EXPECT_EQ(c.spend(Goods()), c.accepted);
    EXPECT_EQ(Data().Diamond(), c.left);
    ASSERT_EQ(Sent(MessageName::DiamondChangeAction).size(), c.accepted ? 1u : 0u);
    if (c.accepted) {
      // The message carries the truncated cost, the amount really taken: for 10.99 that is 10,
      // with 0 left.
      EXPECT_EQ(sent[0].ParamAs<int64_t>(0), 10 - c.left);
    }
  }
  Data().SetDiamond(10);
  // The question truncates as the spend does: 10.9 becomes 10 and is covered, 11.0001 becomes 11
  // and is not.
  EXPECT_TRUE(Goods().CurrencyIsEnough(ItemType::Diamond, Big(10.9)));
  EXPECT_FALSE(Goods().CurrencyIsEnough(ItemType::Diamond, 10.0001 + 1));
}

TEST_F(GameDataManagerTest, AChangeIsStoredBeforeItIsAnnounced) {
  Data().SetCoin(Big(10));
  Data().SetDiamond(1);
  std::vector<std::string> seen;
  // This listener reads the stored balance while the message is being delivered. If the change
  // were announced before it was stored, it would see the old 10 coins and 1 diamond.
  auto record = MessageDelegate::FromCallable([&](const MessageBody& body) {
    seen.push_back(body.name == MessageName::CoinChangeAction ? Data().Coin().ToString()
                                                              : std::to_string(Data().Diamond()));
  });
  MessageManager::Instance().RegisterMessage(MessageName::CoinChangeAction, record);
  MessageManager::Instance().RegisterMessage(MessageName::DiamondChangeAction, record);

  EXPECT_TRUE(Goods().GoodsChange(ItemType::Coin, Big(2.5, 1), true));
  EXPECT_TRUE(Goods().GoodsChange(ItemType::Diamond, 7, true));

  // 10 + 2500 coins is 2510, shown as "2.51K", and 1 + 7 diamonds is 8.
  EXPECT_EQ(seen, (std::vector<std::string>{"2.51K", "8"}));
  ASSERT_EQ(sent.size(), 2u);
  // The first parameter is the size of the change, not the new balance; the second is true for an
  // increase.
  EXPECT_TRUE(SameAmount(sent[0].ParamAs<BigNumber>(0), Big(2.5, 1)));
  EXPECT_TRUE(sent[0].ParamAs<bool>(1));
  EXPECT_EQ(sent[1].ParamAs<int64_t>(0), 7);

  // The balances are the player data's: a fresh gate over the same store reads them back.
  SingletonRegistry::DestroyAll();
  EXPECT_EQ(GameDataManager::Instance().CoinCount().ToString(), "2.51K");
  EXPECT_EQ(GameDataManager::Instance().DiamondCount(), 8);
}

TEST_F(GameDataManagerTest, StrengthStopsAtTheMaximumButTheMessageCarriesTheWholeAmount) {
  BigNumber strengthMax = TrainerManager::Instance().TrainerSaveModel().StrengthMax;
  // Minus is called on a copy, so strengthMax stays intact for the comparisons below. The bar
  // starts one short of full.
  Data().SetStrength(BigNumber(strengthMax).Minus(Big(1)));

  // Adding 5 would end 4 above the maximum. The stored value stops at the maximum, while the
  // message still reports 5.
  EXPECT_TRUE(Goods().GoodsChange(ItemType::Strength, Big(5), true));

  EXPECT_TRUE(SameAmount(Data().Strength(), strengthMax));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(SameAmount(sent[0].ParamAs<BigNumber>(0), Big(5)));
  EXPECT_TRUE(Goods().GoodsChange(ItemType::Strength, Big(5), true)) << "an increase of a full bar still succeeds";
  EXPECT_TRUE(SameAmount(Data().Strength(), strengthMax));
  // The second increase changed nothing in the store, yet it is announced as well.
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(GameDataManagerTest, UnknownGoodsAndUnknownAmountTypes) {
  Data().SetCoin(Big(3));
  // Neither value names one of the goods the gate handles, so both calls must return false.
  for (int type : {0, 4}) {
    SCOPED_TRACE(type);
    EXPECT_FALSE(Goods().GoodsChange(static_cast<ItemType>(type), 1, true));
    // Even a cost of 0 is refused here: the type is decisive, not the amount.
    EXPECT_FALSE(Goods().CurrencyIsEnough(static_cast<ItemType>(type), 0));
  }
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(SameAmount(Data().Coin(), Big(3)));

  // A float, a text or nothing is an amount of 0: always affordable, and a change by nothing.
  EXPECT_TRUE(Goods().CurrencyIsEnough(ItemType::Coin, std::string("1000")));
  EXPECT_TRUE(Goods().GoodsChange(ItemType::Coin, 2.0f, false));
  EXPECT_TRUE(Goods().GoodsChange(ItemType::Coin, nullptr, true));
  EXPECT_TRUE(SameAmount(Data().Coin(), Big(3)));
  // The unit is resolved into a plain number: 1.5 × 1000 is 1500.
  EXPECT_EQ(GameDataManager::GetNumber(Big(1.5, 1)), 1500);
  // Truncation goes toward zero, so -2.7 gives -2; rounding down would give -3.
  EXPECT_EQ(GameDataManager::ToDiamonds(-2.7), -2);
}

TEST_F(GameDataManagerTest, TheFirstLaunchGrantsTheStartingBalancesAndNoTimeAway) {
  const BaseConfigCSVAutoModel& config = AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative();
  Goods().SendOriginValue();

  EXPECT_EQ(Data().Diamond(), config.player_start_diamond);
  EXPECT_TRUE(SameAmount(Data().Coin(), BigNumber().SetNumber(config.player_start_coins)));
  EXPECT_TRUE(SameAmount(Data().Strength(), BigNumber().SetNumber(config.strength_max_base_num)))
      << "the bar starts full";
  // With the stamp equal to "now", the time away counted from it is zero.
  EXPECT_EQ(Data().OfflineStamp(), GameTimeManager::Instance().CurrentUtcSeconds);
  // Pins the clock to the test's start as well, so that two equal but unset values cannot pass the
  // check above.
  EXPECT_EQ(Data().OfflineStamp(), testsupport::kTestEpochSeconds);
  // The starting balances are written without any of the messages that an ordinary change sends.
  EXPECT_TRUE(sent.empty());

  // It adds to what is stored: granting once is the start-up's to ensure (HaveDistribute).
  Goods().SendOriginValue();
  EXPECT_EQ(Data().Diamond(), 2 * config.player_start_diamond);
}

}  // namespace
