// The save dump: every key by name with its decoded value, and damaged values shown as error
// entries while the rest of the data still shows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/KibanaMonetezationAdsModel.h"
#include "core/BigNumber.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "state/CommonDataHandler.h"
#include "state/MD5Utils.h"
#include "state/SaveDump.h"
#include "support/GameFixture.h"

namespace {

using Json = nlohmann::json;

// Goes through the game's own data handler to set values and through SaveDump to read them, so the
// tests see the same store the dump reads.
class SaveDumpTest : public testsupport::GameTest {
 protected:
  CommonDataHandler& data() { return CommonDataHandler::Instance(); }
  // Parsing on every call also proves that the dump is valid JSON; a malformed one throws here.
  // Each call takes a new dump, so take it after the values are set.
  Json Dump() { return Json::parse(SaveDump::ToJson()); }
};

TEST_F(SaveDumpTest, AFreshInstallationShowsEveryKeyInOrderWithItsDefault) {
  // ordered_json keeps the members as they stand in the text. Plain json, used for the value
  // checks, sorts them by name and would hide a wrong order.
  auto ordered = nlohmann::ordered_json::parse(SaveDump::ToJson());
  std::vector<std::string> names;
  for (const auto& [name, value] : ordered.items()) names.push_back(name);
  std::vector<std::string> expected;
  for (Datakey key : AllDatakeys()) expected.emplace_back(DatakeyName(key));
  EXPECT_EQ(names, expected);

  Json dump = Dump();

  EXPECT_EQ(dump["InstallVersion"], engine::Application::version());
  EXPECT_EQ(dump["IsMaleCharacter"], true);
  EXPECT_EQ(dump["HaveDistribute"], false);
  EXPECT_EQ(dump["Diamond"], 0);
  EXPECT_EQ(dump["TrainerData"], "");
  EXPECT_EQ(dump["Coin"], (Json{{"CurrentDoubleNumber", 0.0}, {"number", 0.0}, {"units", 0}}));
  EXPECT_EQ(dump["MonetezationAdsKibanaEvent"], Json::array());
  EXPECT_EQ(engine().Prefs().Count(), 0u) << "the dump writes nothing";
}

TEST_F(SaveDumpTest, ValuesShowDecodedInTheirJsonForms) {
  BigNumber coins;
  // A units value of 1 stands for a factor of 1000 here: 2.25 becomes the 2250.0 that
  // CurrentDoubleNumber shows.
  coins.SetNumber(2.25, 1);
  data().SetCoin(coins);
  data().SetDiamond(42);
  data().SetUserName("Jürgen");
  data().SetUmengEventNameList({"Watch_Video_Totalactionplay"});
  KibanaMonetezationAdsModel impression;
  impression.category = "banner";
  impression.ad_local_place = "MainBannner";
  data().SetMonetezationAdsKibanaEvent({impression});

  Json dump = Dump();
  EXPECT_EQ(dump["Coin"]["number"], 2.25);
  EXPECT_EQ(dump["Coin"]["units"], 1);
  EXPECT_EQ(dump["Coin"]["CurrentDoubleNumber"], 2250.0);
  EXPECT_EQ(dump["Diamond"], 42);
  EXPECT_EQ(dump["UserName"], "Jürgen");
  EXPECT_EQ(dump["UmengEventNameList"], Json::array({"Watch_Video_Totalactionplay"}));
  ASSERT_EQ(dump["MonetezationAdsKibanaEvent"].size(), 1u);
  EXPECT_EQ(dump["MonetezationAdsKibanaEvent"][0]["ad_local_place"], "MainBannner");
  // A member that was not set on the model still appears, as an empty string.
  EXPECT_EQ(dump["MonetezationAdsKibanaEvent"][0]["uid"], "");
}

TEST_F(SaveDumpTest, TokensShowOnlyTheirStartAndLength) {
  const std::string token(64, 'f');
  data().SetSessinToken(token);
  Json dump = Dump();
  EXPECT_EQ(dump["SessinToken"], "ffffff… (64 characters)");
  // Searches the entire dump, so the full token must not turn up under another key either.
  EXPECT_EQ(dump.dump().find(token), std::string::npos);
  EXPECT_EQ(dump["UserAccessToken"], "") << "an empty token stays empty";
}

// Damage is planted at two depths. The Diamond entry bypasses the store and fails at decryption;
// the other three are saved through it, so they decrypt properly and fail only when their text is
// decoded.
TEST_F(SaveDumpTest, DamagedValuesShowAsErrorEntriesAndTheRestStillShows) {
  data().SetUsingTime(3600);
  data().SetUserId("100234");
  CustomPlayerPrefes& store = data().localDataManager.playPrefes;
  engine().Prefs().SetString(MD5Utils::Md5Encript("Diamond"), "%%% not a stored value");  // does not decrypt
  store.Save("OpenAppCount", "four");                                                     // not an integer
  store.Save("Coin", R"({"number": "lots"})");                                            // not a big number
  store.Save("AdjustEventNameList", R"(["w0t4h6", )");                                    // broken JSON

  Json dump;
  // A single unreadable value must not abort the dump, and the error texts, which may quote
  // damaged data, must still leave valid JSON.
  ASSERT_NO_THROW(dump = Dump());
  for (const char* damaged : {"Diamond", "OpenAppCount", "Coin", "AdjustEventNameList"}) {
    SCOPED_TRACE(damaged);
    ASSERT_TRUE(dump[damaged].is_object());
    // The error stands alone in its object, so a damaged Coin cannot be mistaken for a partly
    // decoded number.
    ASSERT_EQ(dump[damaged].size(), 1u);
    EXPECT_TRUE(dump[damaged]["error"].is_string());
    EXPECT_FALSE(dump[damaged]["error"].get<std::string>().empty());
  }
  EXPECT_NE(dump["AdjustEventNameList"]["error"].get<std::string>().find(R"(["w0t4h6", )"), std::string::npos)
      << "the damaged text is shown";
  EXPECT_EQ(dump["UsingTime"], 3600);
  EXPECT_EQ(dump["UserId"], "100234");
  // A key that was not written shows its default next to the damaged ones, and the count below
  // confirms that no key was dropped.
  EXPECT_EQ(dump["Strength"]["units"], 0);
  EXPECT_EQ(dump.size(), kDatakeyCount);
}

}  // namespace
