/*
 * Checks the layer that saves and loads player data by enum key on top of the encrypted preference
 * store. A key's name is hashed into the entry name, so the name itself decides where a value
 * lives. Writes carry a flag that either forces a flush or leaves it to the store's time window,
 * and the tests look into prefs.json to tell the two apart.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/PlayerPrefs.h"
#include "state/LocalDataManager.h"
#include "support/EngineFixture.h"
#include "ui/Singleton.h"

namespace {

using Strings = std::vector<std::string>;

// A few player-data keys, named as the game names them.
enum class TestKey { Coin, Coins, Diamond, IsMaleCharacter, UmengEventNameList };

// The entry names expected below are digests of these strings, so each must match its enumerator
// exactly. Without a default case the compiler can warn about an enumerator left out.
std::string_view DatakeyName(TestKey key) {
  switch (key) {
    case TestKey::Coin: return "Coin";
    case TestKey::Coins: return "Coins";
    case TestKey::Diamond: return "Diamond";
    case TestKey::IsMaleCharacter: return "IsMaleCharacter";
    case TestKey::UmengEventNameList: return "UmengEventNameList";
  }
  return "";
}

struct FreshSingletons {
  FreshSingletons() { SingletonRegistry::DestroyAll(); }
  ~FreshSingletons() { SingletonRegistry::DestroyAll(); }
};

class LocalDataManagerTest : public testsupport::EngineTest {
 protected:
  bool OnDiskUnder(const std::string& digest) {
    std::filesystem::path file = harness.dataDir.path() / "prefs.json";
    if (!std::filesystem::exists(file)) return false;
    std::ifstream in(file);
    return nlohmann::json::parse(in).contains(digest);
  }

  // Declared before the manager so that singletons are cleared before it is built and after it is
  // destroyed.
  FreshSingletons fresh;
  LocalDataManager data;
};

TEST_F(LocalDataManagerTest, AValueLivesUnderTheDigestOfItsMemberName) {
  data.SaveDataCommon<int64_t>(TestKey::Diamond, 12, false);
  // md5sum of "Diamond"
  EXPECT_TRUE(engine().Prefs().HasKey("8f7671185d590914ac21c7511767b699"));
  EXPECT_EQ(data.GetDataCommon(TestKey::Diamond, int64_t{0}), 12);
  // Reading by the plain name reaches the same entry as reading by enum key.
  EXPECT_EQ(data.GetValue("Diamond", int64_t{0}, true), 12);
  // One save makes one entry; the reads add none.
  EXPECT_EQ(engine().Prefs().Count(), 1u);
}

// Coin and Coins hash to unrelated digests, so nothing links the old value to a new name. The
// value stays readable under the old one.
TEST_F(LocalDataManagerTest, RenamingAMemberOrphansItsValue) {
  data.SaveDataCommon(TestKey::Coin, std::string("1.5K"), false);
  EXPECT_EQ(data.GetDataCommon(TestKey::Coins, ""), "");
  EXPECT_EQ(data.GetDataCommon(TestKey::Coin, ""), "1.5K");
}

TEST_F(LocalDataManagerTest, TypedValuesKeepTheirTypeThroughTheKeys) {
  data.SaveDataCommon(TestKey::IsMaleCharacter, false, false);
  data.SaveDataCommon(TestKey::UmengEventNameList, Strings{"Open_App1", "Watch_Video_Totalplay"}, false);
  // The default is true, so the stored false is really read back.
  EXPECT_FALSE(data.GetDataCommon(TestKey::IsMaleCharacter, true));
  EXPECT_EQ(data.GetDataCommon(TestKey::UmengEventNameList, Strings{}),
            (Strings{"Open_App1", "Watch_Video_Totalplay"}));
  EXPECT_EQ(data.GetDataCommon<Strings>(TestKey::Coin, {}), Strings{});
}

TEST_F(LocalDataManagerTest, AForcedWriteFlushesAtOnceAndAnUnforcedOneWaits) {
  Step(5);  // inside the first window
  data.SaveDataCommon(TestKey::Coin, std::string("10"), false);
  EXPECT_FALSE(OnDiskUnder(data.playPrefes.MD5TheKey("Coin")));
  // A forced write flushes the whole prefs, so the Coin entry waiting from before goes out too.
  data.SaveDataCommon<int64_t>(TestKey::Diamond, 3, true);
  EXPECT_TRUE(OnDiskUnder(data.playPrefes.MD5TheKey("Diamond")));
  EXPECT_TRUE(OnDiskUnder(data.playPrefes.MD5TheKey("Coin")));
  EXPECT_FLOAT_EQ(data.playPrefes.lastSaveTime, 5);

  // Only 1 s after the forced flush, so the unforced write has to wait until ForceSave.
  Step(1);
  data.SaveDataCommon(TestKey::IsMaleCharacter, true, false);
  EXPECT_FALSE(OnDiskUnder(data.playPrefes.MD5TheKey("IsMaleCharacter")));
  data.ForceSave();
  EXPECT_TRUE(OnDiskUnder(data.playPrefes.MD5TheKey("IsMaleCharacter")));
}

}  // namespace
