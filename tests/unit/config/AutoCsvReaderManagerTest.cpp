// The owner of the tables: each is read on first access and kept, shared by every caller; a
// table that fails leaves nothing, so a later access reads it again; repeated keys keep the
// later row in the first row's place. Tables here are written into a scratch assets folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/AutoCsvReaderManager.h"
#include "config/CSVLoadError.h"
#include "platform/engine/Resources.h"
#include "support/EngineFixture.h"
#include "ui/Singleton.h"

namespace {

namespace fs = std::filesystem;

class AutoCsvReaderManagerTest : public ::testing::Test {
 protected:
  AutoCsvReaderManagerTest() { SingletonRegistry::DestroyAll(); }
  ~AutoCsvReaderManagerTest() override { SingletonRegistry::DestroyAll(); }

  static engine::EngineSettings Assets(const fs::path& root) {
    engine::EngineSettings settings;
    settings.app.assetsPath = root;
    return settings;
  }

  void WriteTable(const std::string& name, const std::string& text) {
    fs::create_directories(assets.path() / "CSV");
    std::ofstream(assets.path() / "CSV" / (name + ".csv"), std::ios::binary) << text;
  }
  void RemoveTable(const std::string& name) {
    fs::remove(assets.path() / "CSV" / (name + ".csv"));
    harness.engine->GetResources().UnloadAll();
  }

  AutoCsvReaderManager& Tables() { return AutoCsvReaderManager::Instance(); }

  testsupport::TempDir assets;
  testsupport::EngineHarness harness{Assets(assets.path())};
};

TEST_F(AutoCsvReaderManagerTest, ATableIsReadOnceAndSharedByEveryCaller) {
  WriteTable("milestone_config", "mile_stone_id,mile_stone_level\nint,double\n1,1.5\n2,3\n");
  auto& first = Tables().MilestoneConfigCSVAutoModelDic();
  RemoveTable("milestone_config");
  auto& again = Tables().MilestoneConfigCSVAutoModelDic();
  EXPECT_EQ(&first, &again);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again.at(2).mile_stone_level, 3);
}

TEST_F(AutoCsvReaderManagerTest, AFailedLoadKeepsNothingAndTheNextAccessReadsAgain) {
  EXPECT_THROW(Tables().TrainerConfigCSVAutoModelDic(), CSVLoadError);
  WriteTable("trainer_config",
             "trainer_id,trainer_change_level,trainer_muscle_add,trainer_position,trainer_position_female\n"
             "int,int,float,int[],int[]\n"
             "1,10,0.5,0#-150,0#-160\n");
  auto& trainers = Tables().TrainerConfigCSVAutoModelDic();
  ASSERT_EQ(trainers.size(), 1u);
  EXPECT_EQ(trainers.at(1).trainer_position_female, (std::vector<int32_t>{0, -160}));
}

TEST_F(AutoCsvReaderManagerTest, ARepeatedKeyKeepsTheLaterRowInTheFirstRowsPlaceAndTheListKeepsBoth) {
  WriteTable("offline_reward_config",
             "offline_min_time,offline_max_time,offline_multiplier\n"
             "int,int,float\n"
             "0,60,0.1\n"
             "60,120,0.2\n"
             "0,600,0.3\n");
  auto& bands = Tables().OfflineRewardConfigCSVAutoModelDic();
  // Both results come from that one reading: the file is gone before the list is asked for.
  RemoveTable("offline_reward_config");
  auto& list = Tables().OfflineRewardConfigCSVAutoModelList();
  ASSERT_EQ(list.size(), 3u);
  ASSERT_EQ(bands.size(), 2u);
  std::vector<int32_t> order;
  for (const auto& [key, row] : bands) order.push_back(row.offline_max_time);
  EXPECT_EQ(order, (std::vector<int32_t>{600, 120}));
}

TEST_F(AutoCsvReaderManagerTest, TheBaseConfigurationIgnoresUnknownNamesAndKeepsZerosForMissingOnes) {
  WriteTable("base_config",
             "CONFIG_NAME,CONFIG_VALUE\n"
             "name,value\n"
             "coin_add_upgrade_multi,1.5\n"
             "no_such_entry,12\n"
             "tips_show_time,8\n"
             "tips_show_time,9\n");
  BaseConfigCSVAutoModel& config = Tables().BaseConfigCSVAutoModelNative();
  EXPECT_EQ(config.coin_add_upgrade_multi, 1.5f);
  EXPECT_EQ(config.tips_show_time, 9);
  EXPECT_EQ(config.player_start_coins, 0);
  EXPECT_TRUE(config.shop_free_diamond_range.empty());
  // Shared, and writable: the remote configuration changes it in place.
  config.interstitial_ad_control = 0;
  EXPECT_EQ(Tables().BaseConfigCSVAutoModelNative().interstitial_ad_control, 0);
}

}  // namespace
