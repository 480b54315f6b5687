// The trainer economy on small tables of its own (round factors, three stages, three
// milestones): a new trainer, the level-up and the four function upgrades with their prices and
// effects, milestones, stages, the passive income and its place in the game clock's tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/EventStatsHelper.h"
#include "config/AutoCsvReaderManager.h"
#include "core/GameTimeManager.h"
#include "core/TrainerManager.h"
#include "unit/core/EconomyFixture.h"

namespace {

using economytest::Big;
using economytest::SameAmount;

// Runs the trainer economy against small config tables and checks amounts, levels, saved text and
// messages after each action. The constructor installs the tables, a test may then store a record,
// and the first call through Trainer() or Record() creates the manager, which loads that record or
// makes a new trainer. From there the tests upgrade, tap or tick and compare the live record with
// the saved JSON and the captured messages. A simulated restart destroys the singletons; where
// later checks depend on the table numbers, the tables are installed again before the manager is
// touched.
class TrainerManagerTest : public economytest::EconomyTest {
 protected:
  TrainerManagerTest() { UseTestTables(); }

  // Installed over the shipped tables before the trainer is made, so that every expected value
  // below follows from these numbers alone.
  static void UseTestTables() {
    AutoCsvReaderManager& tables = AutoCsvReaderManager::Instance();
    BaseConfigCSVAutoModel& c = tables.BaseConfigCSVAutoModelNative();
    // Income starts at 2 and becomes 2 × 1.5 = 3 at level 2, while the price goes from 10 to 20.
    // The fractional factors here are exact in binary, so the products carry no rounding error.
    c.coin_add_base_num = 2, c.coin_add_upgrade_multi = 1.5f, c.coin_add_base_cost = 10, c.coin_add_cost_multi = 2;
    // The strength maximum goes 100, 250, 500: the first upgrade sets the start number, and only
    // later ones multiply by 2. Its price goes 40, 120, 360.
    c.strength_max_base_num = 100, c.strength_max_start_num = 250, c.strength_max_increase_multi = 2;
    c.strength_max_base_cost = 40, c.strength_max_cost_multi = 3, c.strength_max_unlock_level = 2;
    c.strength_base_add_num = 4, c.strength_add_multi = 1.5f, c.strength_add_cost_start_num = 30;
    c.strength_add_cost_multi = 2, c.strength_add_unlock_level = 3;
    c.offline_strength_base_num = 1, c.offline_strength_upgrade_multi = 2, c.offline_strength_base_cost = 50;
    c.offline_strength_cost_multi = 2, c.offline_strength_unlock_level = 4;
    // One tap goes from 3 to 6 coins with the first upgrade, and the price from 20 to 20 × 2.5 =
    // 50.
    c.coin_click_start_num = 3, c.coin_click_upgrade_multi = 2, c.coin_click_base_cost = 20;
    c.coin_click_cost_multi = 2.5f, c.coin_click_unlock_level = 5;
    c.trainer_base_muscle_rate_1 = 1;

    auto& stages = tables.TrainerConfigCSVAutoModelDic();
    // Emptied first so that no shipped row survives; a leftover fourth stage would break the
    // checks that stage 3 is the last.
    stages = {};
    // The tests rely on these columns: the id, the change level, the muscle added per level-up,
    // then the figure's position for the male and for the other character.
    stages.Set(1, {1, 3, 0.5f, {10, 20}, {11, 21}, 1, "bg_a", "#101010"});
    stages.Set(2, {2, 6, 1.0f, {30, 40}, {31, 41}, 1, "bg_b", "#202020"});
    stages.Set(3, {3, 9, 2.0f, {50, 60}, {51, 61}, 1, "bg_c", "#303030"});
    auto& milestones = tables.MilestoneConfigCSVAutoModelDic();
    milestones = {};
    // Each milestone pairs its id with the muscle rate that reaches it. A new trainer has 1.0, so
    // one level-up in stage 1 (+0.5) lands exactly on the first.
    milestones.Set(1, {1, 1.5});
    milestones.Set(2, {2, 2.0});
    milestones.Set(3, {3, 5.0});
  }

  // A stored record, as a later start finds it.
  void StoreRecord(const TrainerSaveModel& record) { Data().SetTrainerData(record.ToJson()); }

  // Looked up on every call instead of being kept, so it stays valid after DestroyAll. The first
  // call loads the stored record, so StoreRecord has to come before it.
  TrainerManager& Trainer() { return TrainerManager::Instance(); }
  // A reference into the live manager: it shows later upgrades, but it must not be used after
  // DestroyAll. Copy the record to carry it over a restart.
  const TrainerSaveModel& Record() { return Trainer().TrainerSaveModel(); }
  static bool AnalyticsSent(const std::string& value) {
    return EventStatsHelper::IsContainRepeatStatsEvent("Trainer_Levelaction" + value);
  }
};

TEST_F(TrainerManagerTest, ANewTrainerStartsAtLevelOneWithTheBaseValuesAndIsSaved) {
  const TrainerSaveModel& r = Record();
  EXPECT_EQ(r.TrainerLevel, 1);
  EXPECT_EQ(r.StrengthLevel, 1);
  EXPECT_EQ(r.StrengthRecoveLevel, 1);
  EXPECT_EQ(r.OfflineRecoveLevel, 1);
  EXPECT_EQ(r.CoinClickLevel, 1);
  EXPECT_EQ(r.NextMilestoneId, 1);
  EXPECT_EQ(r.TrainerMuscle, 1.0);
  const std::vector<std::pair<BigNumber, double>> values = {
      {r.CoinAddSpeed, 2},
      {r.Strength, 100},
      {r.StrengthMax, 100},
      {r.StrengthRecoveSpeed, 4},
      {r.OfflineStrengthRecoveSpeed, 1},
      {r.CoinClickGetNum, 3},
      {r.UpgradeTrainerLevelCost, 10},
      {r.UpgradeStrengthLevelCost, 40},
      {r.UpgradeStrengthRecoveLevelCost, 30},
      {r.UpgradeOfflineStrengthRecoveLevelCost, 50},
      {r.UpgradeCoinClickLevelCost, 20},
  };
  // The streamed index names the failing row, since the amounts alone would not tell which member
  // was wrong.
  for (size_t i = 0; i < values.size(); ++i) EXPECT_TRUE(SameAmount(values[i].first, Big(values[i].second))) << i;
  // No upgrade has happened yet, so this shows that making the trainer already saves it.
  EXPECT_EQ(Data().TrainerData(), r.ToJson());
  EXPECT_TRUE(AnalyticsSent("man_1_1"));

  // A later start loads the record instead of making a new trainer.
  std::string stored = Data().TrainerData();
  // The JSON was copied before this line because r refers to the record inside the manager that is
  // destroyed here.
  SingletonRegistry::DestroyAll();
  EXPECT_EQ(TrainerManager::Instance().TrainerSaveModel().ToJson(), stored);
  // Still one event name after the reload: loading an existing record does not record a second
  // stage event.
  EXPECT_EQ(EventStatsHelper::checkStatsEventNameList().size(), 1u);
}

TEST_F(TrainerManagerTest, TheRecordKeepsItsMemberOrderAndReadsMissingMembersAsZero) {
  std::string json = Record().ToJson();
  EXPECT_EQ(json.find("{\"CoinAddSpeed\":{"), 0u);
  // find returns npos, the largest value, for a missing name. Without this check the order
  // comparison below would pass even if the member were not written at all.
  EXPECT_LT(json.find("\"UpgradeCoinClickLevelCost\""), json.size());
  EXPECT_GT(json.find("\"UpgradeCoinClickLevelCost\""), json.find("\"UpgradeOfflineStrengthRecoveLevelCost\""));
  EXPECT_EQ(TrainerSaveModel::FromJson(json).ToJson(), json);

  // The number is 2.5 and units is 1, which reads as 2.5 × 1000 = 2500. All the other members are
  // left out on purpose.
  TrainerSaveModel partial =
      TrainerSaveModel::FromJson(R"({"TrainerLevel": 7, "StrengthMax": {"number": 2.5, "units": 1}})");
  EXPECT_EQ(partial.TrainerLevel, 7);
  // Zero is thus how a record without a milestone id looks after loading, the case that
  // ARecordWithoutMilestoneIdContinuesAboveItsMuscleRate covers.
  EXPECT_EQ(partial.NextMilestoneId, 0);
  EXPECT_TRUE(SameAmount(partial.StrengthMax, Big(2500)));

  // The cases are text that is no JSON, a top-level array, a string for a number, 2^32, which
  // would wrap to 0 if cut to 32 bits, and a plain number where an amount object belongs.
  for (const char* damaged : {"not json", "[1, 2]", R"({"TrainerLevel": "seven"})", R"({"TrainerLevel": 4294967296})",
                              R"({"CoinAddSpeed": 5})"}) {
    SCOPED_TRACE(damaged);
    EXPECT_THROW(TrainerSaveModel::FromJson(damaged), TrainerDataError);
  }
}

TEST_F(TrainerManagerTest, ADamagedStoredRecordReachesTheCaller) {
  // Stored before the manager exists, so the cut-off JSON is parsed inside Instance() and the
  // error comes out of that call.
  Data().SetTrainerData("{\"TrainerLevel\":");
  EXPECT_THROW(TrainerManager::Instance(), TrainerDataError);
}

TEST_F(TrainerManagerTest, EachFunctionUpgradeSpendsItsPriceAndGrowsByItsFactors) {
  // One row per function: the price of the first upgrade, the price after it and the value it
  // gives. The member pointers let a single loop read a different value and level field for each
  // row.
  struct Case {
    TrainerFunctionType type;
    double price, nextPrice, value;
    BigNumber TrainerSaveModel::*valueField;
    int32_t TrainerSaveModel::*levelField;
  };
  const std::vector<Case> cases = {
      // The first strength-maximum upgrade sets strength_max_start_num instead of multiplying.
      {TrainerFunctionType::StrengthMax, 40, 120, 250, &TrainerSaveModel::StrengthMax,
       &TrainerSaveModel::StrengthLevel},
      {TrainerFunctionType::StrengthAddSpeed, 30, 60, 6, &TrainerSaveModel::StrengthRecoveSpeed,
       &TrainerSaveModel::StrengthRecoveLevel},
      {TrainerFunctionType::StrengthOfflineAddSpeed, 50, 100, 2, &TrainerSaveModel::OfflineStrengthRecoveSpeed,
       &TrainerSaveModel::OfflineRecoveLevel},
      {TrainerFunctionType::ClickAddCoin, 20, 50, 6, &TrainerSaveModel::CoinClickGetNum,
       &TrainerSaveModel::CoinClickLevel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Exactly the price, so the upgrade must also go through when nothing is left over.
    Data().SetCoin(Big(c.price));
    // Cleared after the coins are set, so only messages from the upgrade itself are counted below.
    sent.clear();

    EXPECT_TRUE(Trainer().UpgradeFunction(c.type));
    EXPECT_TRUE(SameAmount(Data().Coin(), Big(0)));
    EXPECT_EQ(Record().*c.levelField, 2);
    EXPECT_TRUE(SameAmount(Record().*c.valueField, Big(c.value)));
    TrainerFunctionState state = Trainer().FunctionState(c.type);
    EXPECT_TRUE(SameAmount(state.price, Big(c.nextPrice)));
    EXPECT_EQ(Data().TrainerData(), Record().ToJson()) << "saved after the upgrade";
    // An ASSERT, because the next line indexes sent[0] and must not run on an empty list. That
    // line also requires the coin change to be the first message of the upgrade.
    ASSERT_EQ(Sent(MessageName::CoinChangeAction).size(), 1u);
    EXPECT_FALSE(sent[0].ParamAs<bool>(1));

    // The next level costs more than is left: refused, and nothing changes or is sent.
    Data().SetCoin(Big(c.nextPrice - 1));
    // Taken after the first upgrade was saved, so one string can check both the stored text and
    // the live record for the refused attempt.
    std::string before = Data().TrainerData();
    sent.clear();
    EXPECT_FALSE(Trainer().UpgradeFunction(c.type));
    EXPECT_EQ(Data().TrainerData(), before);
    EXPECT_EQ(Record().ToJson(), before);
    EXPECT_TRUE(SameAmount(Data().Coin(), Big(c.nextPrice - 1)));
    EXPECT_TRUE(sent.empty());
  }
  // From the second strength-maximum upgrade on, the maximum multiplies.
  Data().SetCoin(Big(120));
  // Level 2 to 3 with exactly 120 coins: 250 × 2 = 500, and the next price is 120 × 3 = 360.
  EXPECT_TRUE(Trainer().UpgradeStrengthLevel());
  EXPECT_TRUE(SameAmount(Record().StrengthMax, Big(500)));
  EXPECT_TRUE(SameAmount(Trainer().FunctionState(TrainerFunctionType::StrengthMax).price, Big(360)));
}

TEST_F(TrainerManagerTest, TheNamedUpgradesAreTheFourFunctions) {
  // The trainer is still at level 1, below all four unlock levels (2 to 5), yet each upgrade
  // succeeds. Whoever calls these methods has to check the unlock level.
  Data().SetCoin(Big(1000));
  EXPECT_TRUE(Trainer().UpgradeStrengthLevel());
  EXPECT_TRUE(Trainer().UpgradeStrengthRecoverLevel());
  EXPECT_TRUE(Trainer().UpgradeOfflineRecoveLevel());
  EXPECT_TRUE(Trainer().UpgradeCoinClickLevel());
  // The four first prices add up to 140, so 860 coins remain; a method wired to the wrong function
  // would give another sum or leave a level at 1.
  EXPECT_TRUE(SameAmount(Data().Coin(), Big(1000 - 40 - 30 - 50 - 20)));
  for (auto type : {TrainerFunctionType::StrengthMax, TrainerFunctionType::StrengthAddSpeed,
                    TrainerFunctionType::StrengthOfflineAddSpeed, TrainerFunctionType::ClickAddCoin})
    EXPECT_EQ(Trainer().FunctionState(type).level, 2);
  EXPECT_EQ(Trainer().FunctionState(TrainerFunctionType::ClickAddCoin).unlockLevel, 5);
  // A number outside the four functions has to throw instead of falling through to one of them.
  EXPECT_THROW(Trainer().UpgradeFunction(static_cast<TrainerFunctionType>(5)), std::invalid_argument);
}

TEST_F(TrainerManagerTest, ALevelUpSpendsItsStrengthAndRaisesIncomePriceAndMuscle) {
  // The first level-up costs 10, paid from strength and not from coins, so 5 remain.
  Data().SetStrength(Big(15));
  Trainer().UpgradeTrainerLevel();

  EXPECT_TRUE(SameAmount(Data().Strength(), Big(5)));
  EXPECT_EQ(Record().TrainerLevel, 2);
  EXPECT_TRUE(SameAmount(Record().CoinAddSpeed, Big(3)));
  EXPECT_TRUE(SameAmount(Record().UpgradeTrainerLevelCost, Big(20)));
  EXPECT_DOUBLE_EQ(Record().TrainerMuscle, 1.5) << "stage 1 adds 0.5";
  // Reaching a milestone includes equality: 1.0 + 0.5 is exactly the 1.5 of milestone 1.
  EXPECT_EQ(Record().NextMilestoneId, 2) << "1.5 reaches the first milestone";
  EXPECT_EQ(Sent(MessageName::TrainerLevelChangeAction).size(), 1u);
  EXPECT_EQ(Data().TrainerData(), Record().ToJson());

  // The caller decides whether it was affordable: a short bar is emptied and the level still rises.
  Data().SetStrength(Big(5));
  // The price is now 20 and the bar holds 5, so the spend is refused as a whole instead of taking
  // what is there.
  Trainer().UpgradeTrainerLevel();
  EXPECT_EQ(Record().TrainerLevel, 3);
  EXPECT_TRUE(SameAmount(Data().Strength(), Big(5))) << "the refused spend leaves the bar";
}

TEST_F(TrainerManagerTest, NextLevelIncomeIsTheGainAndLeavesTheIncomeAlone) {
  // The return value is the difference, 2 × 1.5 − 2 = 1, not the new income of 3. The check after
  // it makes sure the preview did not multiply the stored income in place.
  BigNumber gain = Trainer().NextTrainerLevelAddStrengthSpeed();
  EXPECT_TRUE(SameAmount(gain, Big(1)));
  EXPECT_TRUE(SameAmount(Record().CoinAddSpeed, Big(2)));
}

TEST_F(TrainerManagerTest, OneMilestonePerLevelUpAndNoneAfterTheLast) {
  TrainerSaveModel record;
  record.TrainerLevel = 1;
  record.TrainerMuscle = 2.5;  // past milestones 1 and 2 already
  record.NextMilestoneId = 1;
  // Has to happen before the first Trainer() call, which is what loads the record.
  StoreRecord(record);

  std::vector<int> next;
  // No strength is set up for these level-ups, because the level rises whether or not the spend
  // succeeds.
  for (int i = 0; i < 6; ++i) {
    Trainer().UpgradeTrainerLevel();
    next.push_back(Record().NextMilestoneId);
  }
  // Muscle 3.0, 3.5 (stage 1 to level 3), then 4.5, 5.5, 6.5, 7.5 (stage 2).
  EXPECT_EQ(next, (std::vector<int>{2, 3, 3, 4, 4, 4}));
}

TEST_F(TrainerManagerTest, ARecordWithoutMilestoneIdContinuesAboveItsMuscleRate) {
  struct Case {
    double muscle;
    int next;
  };
  // The next milestone must lie strictly above the muscle rate: 1.5 gives 2, not 1. At 5.0 and 9.0
  // nothing lies above, and the last id, 3, is used.
  for (Case c : {Case{1.0, 1}, Case{1.5, 2}, Case{2.5, 3}, Case{5.0, 3}, Case{9.0, 3}}) {
    SCOPED_TRACE(c.muscle);
    // The id is filled in while the record loads, so each case needs a new manager, with the
    // tables and the record in place before Record() creates it.
    SingletonRegistry::DestroyAll();
    UseTestTables();
    TrainerSaveModel record;
    record.TrainerLevel = 4;
    record.TrainerMuscle = c.muscle;
    StoreRecord(record);
    EXPECT_EQ(Record().NextMilestoneId, c.next);
    // Parses the stored text instead of asking the manager, since only that shows the filled-in id
    // was written back without any upgrade.
    EXPECT_EQ(TrainerSaveModel::FromJson(Data().TrainerData()).NextMilestoneId, c.next) << "saved at once";
  }
}

TEST_F(TrainerManagerTest, AStageInUseHoldsAtItsChangeLevelWhileAFreshLookMovesOn) {
  EXPECT_EQ(Trainer().CurrTrainerId(), 1);
  // Enough for the three level-ups below, which cost 10 + 20 + 40 = 70.
  Data().SetStrength(Big(1000));
  Trainer().UpgradeTrainerLevel();  // level 2
  Trainer().UpgradeTrainerLevel();  // level 3: stage 1 still in use (3 ≤ 3)
  EXPECT_EQ(Trainer().GetTrainerConfigCSVAutoModel().trainer_id, 1);
  EXPECT_DOUBLE_EQ(Record().TrainerMuscle, 2.0);
  EXPECT_TRUE(Sent(MessageName::UpdateTrainerImage).empty());

  Trainer().UpgradeTrainerLevel();  // level 4: stage 2
  EXPECT_EQ(Trainer().CurrTrainerId(), 2);
  EXPECT_DOUBLE_EQ(Record().TrainerMuscle, 3.0) << "stage 2 adds 1.0";
  // One message over all three level-ups: only the step into stage 2 announces a new image.
  EXPECT_EQ(Sent(MessageName::UpdateTrainerImage).size(), 1u);
  EXPECT_TRUE(AnalyticsSent("man_1_2"));

  // After a restart at a stage's change level the search already takes the next stage.
  TrainerSaveModel record = Record();
  // Level 6 is the change level of stage 2. A stage in use would hold there, but a new manager
  // searches for a change level above 6 and finds stage 3 with 9.
  record.TrainerLevel = 6;
  StoreRecord(record);
  SingletonRegistry::DestroyAll();
  UseTestTables();
  EXPECT_EQ(Trainer().GetTrainerConfigCSVAutoModel().trainer_id, 3);
  EXPECT_EQ(Trainer().CurrTrainerId(), 3);

  // Beyond the last change level the last stage stays.
  record.TrainerLevel = 40;
  StoreRecord(record);
  SingletonRegistry::DestroyAll();
  UseTestTables();
  EXPECT_EQ(Trainer().GetTrainerConfigCSVAutoModel().trainer_id, 3);
}

TEST_F(TrainerManagerTest, TheFigureStandsWhereItsStageSaysForTheChosenCharacter) {
  EXPECT_EQ(Trainer().GetTrainerShowPos(), (engine::Vec2{10, 20}));
  // Changed without making a new manager, so the position has to be chosen at each call and not
  // remembered from the first.
  Data().SetIsMaleCharacter(false);
  EXPECT_EQ(Trainer().GetTrainerShowPos(), (engine::Vec2{11, 21}));
}

TEST_F(TrainerManagerTest, TappingPaysFromTheUnlockLevelOn) {
  // Covers all five level-ups of the loop: 10 + 20 + 40 + 80 + 160 = 310.
  Data().SetStrength(Big(1000));
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    Data().SetCoin(Big(0));
    EXPECT_EQ(Trainer().IsCanClickGetCoin(), level >= 5);
    // Called below the unlock level too, because ClickGetCoin has to hold back the payment by
    // itself and not count on the caller asking IsCanClickGetCoin first.
    Trainer().ClickGetCoin();
    EXPECT_TRUE(SameAmount(Data().Coin(), Big(level >= 5 ? 3 : 0)));
    Trainer().UpgradeTrainerLevel();
  }
}

TEST_F(TrainerManagerTest, ATickPaysOneSecondOfIncomeAndTopsUpTheBar) {
  // One tick adds the income of 2 to this coin, which gives the 3 expected below.
  Data().SetCoin(Big(1));
  Data().SetStrength(Big(97));
  Trainer().Tick();
  EXPECT_TRUE(SameAmount(Data().Coin(), Big(3)));
  EXPECT_TRUE(SameAmount(Data().Strength(), Big(100))) << "97 + 4 stops at the maximum";

  sent.clear();
  Trainer().Tick();
  EXPECT_TRUE(SameAmount(Data().Strength(), Big(100)));
  ASSERT_EQ(Sent(MessageName::StrengthChangeAction).size(), 1u) << "announced also when the bar was full";
  EXPECT_EQ(Sent(MessageName::CoinChangeAction).size(), 1u);
}

TEST_F(TrainerManagerTest, TheGameClockTickPaysTheIncomeAfterCountingThePlayTime) {
  Data().SetCoin(Big(0));
  std::vector<int64_t> playTimeAtIncome;
  // The handler notes the play time at the moment each payment is announced, which is what makes
  // the order inside one tick visible.
  MessageManager::Instance().RegisterMessage(
      MessageName::CoinChangeAction,
      MessageDelegate::FromCallable([&](const MessageBody&) { playTimeAtIncome.push_back(Data().UsingTime()); }));
  GameTimeManager& clock = GameTimeManager::Instance();
  // Seven frames of 0.5 s pass three whole seconds; the remaining half second must not pay
  // anything.
  for (int frame = 0; frame < 7; ++frame) {
    Step(0.5);
    clock.UpdateTime();
  }
  EXPECT_TRUE(SameAmount(Data().Coin(), Big(6))) << "3.5 s of game time: three ticks of 2 coins";
  // If the income were paid before the play time was counted, this would read 0, 1, 2.
  EXPECT_EQ(playTimeAtIncome, (std::vector<int64_t>{1, 2, 3}));
}

}  // namespace
