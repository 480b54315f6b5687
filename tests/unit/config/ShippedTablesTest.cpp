// The eight tables the game ships: they load, they hold enough content, and they keep the
// promises the game's code relies on (fallback rows, ascending ids, the guide's unlock order,
// bands that follow each other, a first level-up within the first seconds).
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "config/AutoCsvReaderManager.h"
#include "support/GameFixture.h"

namespace {

// The tests read the loaded tables through one shared reader and check relations between rows,
// such as order, distinctness and matching ids, more than exact values. Rows can therefore be
// rebalanced as long as these relations hold. Row counts are mostly asserted before the detailed
// checks, so a short or unloaded table ends its test early, while the expectations inside the
// loops let one run report several bad rows. No test writes to a table, so their order does not
// matter.
class ShippedTablesTest : public testsupport::GameTest {
 protected:
  AutoCsvReaderManager& Tables() { return AutoCsvReaderManager::Instance(); }
};

TEST_F(ShippedTablesTest, TheUnitTableRunsFromThousandsThroughTwoLetterUnits) {
  const auto& units = Tables().BigNumUnitCSVAutoModelDic();
  ASSERT_GE(units.size(), 120u);
  // The counter needs the dictionary to iterate by ascending key. It also catches gaps: keys 1, 2,
  // 4 fail at the third row, where 3 is expected.
  int32_t expected = 1;
  std::set<std::string> suffixes;
  for (const auto& [key, row] : units) {
    EXPECT_EQ(key, expected++) << "units are 1, 2, 3 ... without gaps";
    // The set drops repeats, so two rows that share a suffix leave it smaller than the table and
    // fail the size comparison below.
    suffixes.insert(row.units_mean);
  }
  EXPECT_EQ(suffixes.size(), units.size()) << "every suffix is different";
  EXPECT_EQ(units.at(1).units_mean, "K");
  EXPECT_EQ(units.at(2).units_mean, "M");
  EXPECT_EQ(units.at(3).units_mean, "B");
  EXPECT_EQ(units.at(4).units_mean, "T");
  EXPECT_EQ(units.at(5).units_mean, "aa");
  // With ids running from 1 without gaps, the row count is also the last id, so 120 rows would put
  // "zz" at id 120.
  EXPECT_EQ(units.at(static_cast<int32_t>(units.size())).units_mean, "zz");
  EXPECT_TRUE(units.contains(static_cast<int32_t>(units.size()) - 1)) << "the subtraction limit's row";
}

TEST_F(ShippedTablesTest, TrainerStagesReachBeyondLevel500AndEndInTheFallbackRow) {
  const auto& stages = Tables().TrainerConfigCSVAutoModelDic();
  ASSERT_GE(stages.size(), 12u);
  // Ids start at 1, so the row count is the id of the last stage, the row that serves as fallback.
  EXPECT_TRUE(stages.contains(static_cast<int32_t>(stages.size())));
  // The match has to cover the whole text: "#1A2b3C" passes, while "#FFF" or a colour with two
  // more digits for alpha fails.
  const std::regex colour("#[0-9A-Fa-f]{6}");
  // Starting from 0 makes the first stage need a change level of at least 1, and each later one a
  // higher level than the stage before.
  int32_t id = 0, lastLevel = 0;
  for (const auto& [key, stage] : stages) {
    SCOPED_TRACE(key);
    EXPECT_EQ(key, ++id);
    EXPECT_GT(stage.trainer_change_level, lastLevel);
    lastLevel = stage.trainer_change_level;
    EXPECT_GT(stage.trainer_muscle_add, 0);
    EXPECT_EQ(stage.trainer_position.size(), 2u);
    EXPECT_EQ(stage.trainer_position_female.size(), 2u);
    EXPECT_FALSE(stage.bg_resource.empty());
    EXPECT_TRUE(std::regex_match(stage.bg_color, colour)) << stage.bg_color;
  }
  // Inserting a name that is already in the set reports false, so the failure names the later of
  // two stages that share a background.
  std::set<std::string> backgrounds;
  for (const auto& [key, stage] : stages)
    EXPECT_TRUE(backgrounds.insert(stage.bg_resource).second) << "stage " << key << " shares " << stage.bg_resource;
  int beyond500 = 0;
  // Each comparison adds 0 or 1, and a stage at exactly 500 does not count. As the levels rise
  // strictly, the stages counted here are the last ones.
  for (const auto& [key, stage] : stages) beyond500 += stage.trainer_change_level > 500;
  EXPECT_GE(beyond500, 2) << "stages still change after level 500";
}

TEST_F(ShippedTablesTest, EveryMilestoneHasAQuestionAndBothAnswerKindsAreUsed) {
  const auto& milestones = Tables().MilestoneConfigCSVAutoModelDic();
  const auto& questions = Tables().QuestionConfigCSVAutoModelDic();
  ASSERT_GE(milestones.size(), 30u);
  int32_t id = 0;
  double lastLevel = 0;
  for (const auto& [key, milestone] : milestones) {
    SCOPED_TRACE(key);
    EXPECT_EQ(key, ++id) << "the trainer walks milestones by ascending id";
    EXPECT_GT(milestone.mile_stone_level, lastLevel);
    lastLevel = milestone.mile_stone_level;
    // The shared key is the only link between the two tables. Questions may outnumber milestones,
    // but a milestone without one ends the test here.
    ASSERT_TRUE(questions.contains(key)) << "milestone n asks question n";
  }
  int texts = 0, pictures = 0;
  for (const auto& [key, question] : questions) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(question.question_content.empty());
    // Both bounds are exclusive: a wrong answer still pays something, yet less than a right one.
    EXPECT_GT(question.wrong_answer_multi, 0);
    EXPECT_LT(question.wrong_answer_multi, 1);
    // Type 1 means text answers; any other value is treated as pictures and must fill the image
    // columns instead.
    if (question.answer_type == 1) {
      ++texts;
      EXPECT_FALSE(question.text_answer_resource_1.empty());
      EXPECT_FALSE(question.text_answer_resource_2.empty());
    } else {
      ++pictures;
      EXPECT_FALSE(question.img_answer_resource_1.empty());
      EXPECT_FALSE(question.img_answer_resource_2.empty());
    }
  }
  EXPECT_GT(texts, 0);
  EXPECT_GT(pictures, 0);
}

TEST_F(ShippedTablesTest, OfflineBandsFollowEachOtherAndALongerAbsenceNeverPaysLess) {
  const auto& bands = Tables().OfflineRewardConfigCSVAutoModelList();
  ASSERT_GE(bands.size(), 10u);
  EXPECT_EQ(bands.front().offline_min_time, 0);
  // Starts at 1 because each band is compared with the one before it.
  for (size_t i = 1; i < bands.size(); ++i) {
    SCOPED_TRACE(i);
    // Equality rules out gaps as well as overlaps: a band that ends at 60 must be followed by one
    // that starts at 60.
    EXPECT_EQ(bands[i].offline_min_time, bands[i - 1].offline_max_time);
    // Pay is income × multiplier × time; a lower multiplier at a band's start would pay less
    // for a longer absence.
    EXPECT_GE(bands[i].offline_multiplier, bands[i - 1].offline_multiplier);
  }
  // The comparison is strict, so a last band that ends exactly at the cap fails.
  EXPECT_GT(bands.back().offline_max_time, Tables().BaseConfigCSVAutoModelNative().offline_max_time)
      << "the capped time away still falls into a band of its own";
}

TEST_F(ShippedTablesTest, ShopPacksAndTipsAreThere) {
  const auto& packs = Tables().ShopCoinConfigCSVAutoModelDic();
  ASSERT_GE(packs.size(), 6u);
  for (const auto& [key, pack] : packs) {
    EXPECT_GT(pack.coin_time_count, 0);
    EXPECT_GT(pack.goods_diamond_cost, 0);
    EXPECT_FALSE(pack.coin_resource.empty());
  }
  const auto& tips = Tables().TipsConfigCSVAutoModelList();
  ASSERT_GE(tips.size(), 20u);
  std::set<std::string> ids;
  for (const auto& tip : tips) {
    // Tips are a plain list, so nothing but this insert would notice an id that is used twice.
    EXPECT_TRUE(ids.insert(tip.tips_id).second) << tip.tips_id;
    EXPECT_FALSE(tip.tips_key.empty());
  }
}

TEST_F(ShippedTablesTest, TheBaseConfigurationOpensTheGameAtAGoodPace) {
  const BaseConfigCSVAutoModel& config = Tables().BaseConfigCSVAutoModelNative();
  // The guide shows the functions in this order and tests the levels from the top.
  EXPECT_GT(config.strength_max_unlock_level, 1);
  // With its neighbours this forms one strict chain from level 1 up to the click unlock, so two
  // functions that unlock at the same level fail too.
  EXPECT_LT(config.strength_max_unlock_level, config.strength_add_unlock_level);
  EXPECT_LT(config.strength_add_unlock_level, config.offline_strength_unlock_level);
  EXPECT_LT(config.offline_strength_unlock_level, config.coin_click_unlock_level);
  // The first level-up is paid from the full starting bar plus at most 15 seconds of recovery.
  EXPECT_LE(config.coin_add_base_cost, config.strength_max_base_num + 15 * config.strength_base_add_num);
  // Every growth factor grows.
  for (float factor : {config.coin_add_upgrade_multi, config.coin_add_cost_multi, config.strength_max_increase_multi,
                       config.strength_max_cost_multi, config.strength_add_multi, config.strength_add_cost_multi,
                       config.coin_click_upgrade_multi, config.coin_click_cost_multi,
                       config.offline_strength_upgrade_multi, config.offline_strength_cost_multi})
    EXPECT_GT(factor, 1);
  EXPECT_GT(config.strength_max_start_num, config.strength_max_base_num);
  // The icon schedule takes these modulo the tick counter.
  EXPECT_GT(config.fill_strength_ad_interval_time, 0);
  EXPECT_GT(config.free_diamond_cd, 0);
  // Asserted because the next line indexes both ends without a bounds check. The ends must differ,
  // so a range of 5 to 5 fails.
  ASSERT_EQ(config.shop_free_diamond_range.size(), 2u);
  EXPECT_LT(config.shop_free_diamond_range[0], config.shop_free_diamond_range[1]);
  EXPECT_GT(config.offline_max_time, config.offline_reward_min_time);
}

}  // namespace
