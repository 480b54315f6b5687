// GameConfigHelper: what a login answer changes (user identity and type, the interstitial
// entries of the base configuration, the placement ids) and what an answer that does not open
// or read leaves alone. Answers are sealed as the server seals them, with the build's pass phrase.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/AutoCsvReaderManager.h"
#include "config/GameConfigHelper.h"
#include "config/NetworkConfigLoader.h"
#include "net/CipherError.h"
#include "net/ResponseFormatError.h"
#include "state/CommonDataHandler.h"
#include "support/GameFixture.h"
#include "ui/MessageManager.h"
#include "unit/net/SealedEnvelope.h"

namespace {

using Json = nlohmann::json;
using UserType = GameConfigHelper::UserType;

// Builds the user block of a login answer. The type carries the wire prefix, as in "u_money",
// while the stored type is checked without it, as "money". Credits and username are fixed, since
// no test here looks at them.
Json User(const std::string& utype, const std::string& uid = "u-1", const std::string& rid = "r-1") {
  return Json{{"uid", uid}, {"rid", rid}, {"utype", utype}, {"credits", 0}, {"username", ""}};
}

// The helper, the common data and the tables are singletons reached through the accessors below,
// so a test seeds state through one of them and sees the effect through another. The only state of
// the fixture itself is the count of type-change messages.
class GameConfigHelperTest : public testsupport::GameTest {
 protected:
  GameConfigHelperTest() {
    // Registered before each test body runs, so even the first login is counted. The handler
    // captures this fixture and must not be called once the fixture is gone.
    MessageManager::Instance().RegisterMessage(MessageName::UserTypeChangeAction,
                                               MessageDelegate::FromCallable([this](const MessageBody& body) {
                                                 // The announcement carries no argument; a listener
                                                 // has to ask the helper or the common data for the
                                                 // new type.
                                                 EXPECT_TRUE(body.param.empty());
                                                 ++typeChanges;
                                               }));
  }

  GameConfigHelper& helper() { return GameConfigHelper::Instance(); }
  CommonDataHandler& data() { return CommonDataHandler::Instance(); }
  BaseConfigCSVAutoModel& base() { return AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative(); }
  // Seals with the pass phrase the loader currently holds, so the envelope matches the running
  // configuration. The token travels in the meta part, apart from the answer itself.
  std::string Seal(const Json& answer, const std::string& token = "session-1") {
    return testsupport::LoginEnvelope(token, answer, NetworkConfigLoader::Instance().SecretKey());
  }
  // Runs the whole path from sealed text to stored state. A ParseJson exception is not caught
  // here, so an answer that should be refused quietly fails its test if it throws.
  void Apply(const Json& answer, const std::string& token = "session-1") { helper().ParseJson(Seal(answer, token)); }

  int typeChanges = 0;
};

TEST_F(GameConfigHelperTest, ALoginStoresTheIdentityAndTheSessionToken) {
  EXPECT_FALSE(helper().IsLogin());
  Apply({{"user", User("u_money", "uid-7", "rid-7")}}, "tok-7");
  EXPECT_TRUE(helper().IsLogin());
  EXPECT_EQ(data().UserId(), "uid-7");
  EXPECT_EQ(data().RId(), "rid-7");
  EXPECT_EQ(data().SessinToken(), "tok-7");
  // "u_money" loses its prefix on the way into the common data, and curType() has to agree with
  // the stored text.
  EXPECT_EQ(data().UserType(), "money");
  EXPECT_EQ(helper().curType(), UserType::money);

  Apply({{"user", Json::object()}});  // a user without ids empties them
  EXPECT_EQ(data().UserId(), "");
  EXPECT_EQ(data().RId(), "");
}

TEST_F(GameConfigHelperTest, AKnownUserTypeOnceStoredStaysWhateverLaterAnswersSay) {
  Apply({{"user", User("u_lady")}});
  EXPECT_EQ(data().UserType(), "lady");
  EXPECT_TRUE(helper().IsULady());
  EXPECT_EQ(typeChanges, 1);

  // The stored "lady" outranks the "u_money" of this answer, for both the text and the enum. The
  // message is still sent, which takes the count from 1 to 2.
  Apply({{"user", User("u_money")}});
  EXPECT_EQ(data().UserType(), "lady");
  EXPECT_EQ(helper().curType(), UserType::lady);
  EXPECT_EQ(typeChanges, 2);  // announced again on every login as a lady
}

TEST_F(GameConfigHelperTest, AnUnrecognisedTypeIsStoredAsUnknownAndTheNextAnswerDecidesAgain) {
  // "unknown" is stored like a type but does not lock the choice as "lady" does, so the "u_dev"
  // answer that follows can still replace it. Neither step sends the change message, hence the
  // count of 0 at the end.
  Apply({{"user", User("u_robot")}});
  EXPECT_EQ(data().UserType(), "unknown");
  EXPECT_EQ(helper().curType(), UserType::unknown);
  Apply({{"user", User("u_dev")}});
  EXPECT_EQ(data().UserType(), "dev");
  EXPECT_FALSE(helper().IsULady());
  EXPECT_EQ(typeChanges, 0);
}

TEST_F(GameConfigHelperTest, AnAnswerWithoutUserStillAppliesItsConfig) {
  // Seeded so that a wrongly applied empty user would show: without a "user" key the id must stay,
  // whereas an empty user object clears it.
  data().SetUserId("kept");
  Apply({{"config", {{"custom_config", {{"interstitial_switch", {{"time_interval", 42}}}}}}}});
  EXPECT_FALSE(helper().IsLogin());
  EXPECT_EQ(data().UserId(), "kept");
  EXPECT_EQ(base().interstitial_ad_interval_time, 42);
}

TEST_F(GameConfigHelperTest, ANullUserStopsTheAnswerBeforeItsConfig) {
  // The value is read from the loaded table instead of being written here, so the test holds for
  // whatever number the table ships.
  int before = base().interstitial_ad_interval_time;
  // A "user" key holding null is not the same as no key: the rest of the answer is dropped, so 42
  // never reaches the table. This happens without an exception, because one would escape Apply and
  // fail the test.
  Apply({{"user", nullptr}, {"config", {{"custom_config", {{"interstitial_switch", {{"time_interval", 42}}}}}}}});
  EXPECT_FALSE(helper().IsLogin());
  EXPECT_EQ(base().interstitial_ad_interval_time, before);
}

TEST_F(GameConfigHelperTest, TheInterstitialSwitchOverwritesTheEightEntriesForTheRun) {
  // All eight numbers differ, so two swapped entries cannot pass unnoticed. The targets do not all
  // resemble their source: reward_close fills interstitial_ad_show_time (7) and
  // interstitial_ad_show_time_control (4).
  Json rules{{"switch_control", 0},
             {"time_interval", 61},
             {"shop_close", {{"interval", 5}, {"switch_control", 2}}},
             {"milestone_close", {{"interval", 6}, {"switch_control", 3}}},
             {"reward_close", {{"interval", 7}, {"switch_control", 4}}}};
  Apply({{"config", {{"custom_config", {{"interstitial_switch", rules}}}}}});
  const BaseConfigCSVAutoModel& b = base();
  EXPECT_EQ(b.interstitial_ad_control, 0);
  EXPECT_EQ(b.interstitial_ad_interval_time, 61);
  EXPECT_EQ(b.interstitial_ad_shop_show_time, 5);
  EXPECT_EQ(b.interstitial_ad_shop_control, 2);
  EXPECT_EQ(b.interstitial_ad_milestone_interval, 6);
  EXPECT_EQ(b.interstitial_ad_milestone_control, 3);
  EXPECT_EQ(b.interstitial_ad_show_time, 7);
  EXPECT_EQ(b.interstitial_ad_show_time_control, 4);

  // Nothing of it is kept: a new run reads the table again.
  SingletonRegistry::DestroyAll();
  // The configuration is fetched anew through base(), because the reference b was taken before the
  // singletons were destroyed and must not be used any more. The check needs a shipped interval
  // other than 61.
  EXPECT_NE(base().interstitial_ad_interval_time, 61);
}

TEST_F(GameConfigHelperTest, APartialSwitchChangesOnlyWhatItNames) {
  // This has to be a copy. A reference would follow the change made by Apply, and the comparisons
  // below would then compare each entry with itself.
  BaseConfigCSVAutoModel table = base();
  // Only shop_close.interval is named. Its sibling switch_control and the blocks left out must
  // keep their table values instead of falling to zero.
  Apply({{"config", {{"custom_config", {{"interstitial_switch", {{"shop_close", {{"interval", 9}}}}}}}}}});
  EXPECT_EQ(base().interstitial_ad_shop_show_time, 9);
  EXPECT_EQ(base().interstitial_ad_shop_control, table.interstitial_ad_shop_control);
  EXPECT_EQ(base().interstitial_ad_milestone_interval, table.interstitial_ad_milestone_interval);
  EXPECT_EQ(base().interstitial_ad_control, table.interstitial_ad_control);
}

TEST_F(GameConfigHelperTest, PlacementIdsGoToTheirFormatsAndBlocksThatAreNotObjectsCountAsAbsent) {
  std::vector<std::string> calls;
  // Makes one recorder per ad format. The format pointer is captured by value because it is a
  // parameter of this lambda and is gone when the recorder runs; the list is shared by reference,
  // so the order across formats is recorded too.
  auto note = [&](const char* format) {
    return [&calls, format](const std::string& id) { calls.push_back(std::string(format) + "=" + id); };
  };
  int reportingInits = 0;
  // The callbacks refer to locals of this test and are valid only while it runs. They must be set
  // before Apply, which triggers them.
  helper().SetRemoteSetUp({.initEventReporting = [&] { ++reportingInits; },
                           .initVideoAds = note("video"),
                           .initInterstitalAds = note("interstitial"),
                           .initBannerAds = note("banner")});
  // The set-up order is video, interstitial, banner, whatever the order of the blocks in the
  // answer. The text in place of custom_config neither throws nor holds up the placement ids.
  Apply({{"user", User("u_money")},
         {"config",
          {{"banner_config", {{"all_placement_id", "b3"}}},
           {"video_config", {{"all_placement_id", "v1"}}},
           {"interstitial_config", {{"all_placement_id", "i2"}}},
           {"custom_config", "not an object"}}}});
  EXPECT_EQ(calls, (std::vector<std::string>{"video=v1", "interstitial=i2", "banner=b3"}));
  EXPECT_EQ(reportingInits, 1);

  calls.clear();
  // Three ways for a block to give no id: text instead of an object, an object without
  // all_placement_id, and null. None of them may start a format, not even with an empty id.
  Apply({{"config", {{"video_config", "v9"}, {"interstitial_config", {{"other", "x"}}}, {"banner_config", nullptr}}}});
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(reportingInits, 1);  // no user, no new reporting
}

TEST_F(GameConfigHelperTest, AnAnswerThatDoesNotOpenOrReadChangesNothing) {
  data().SetSessinToken("old");
  data().SetUserId("old-uid");
  const std::string secret = NetworkConfigLoader::Instance().SecretKey();
  // This part is good on its own, so in the table below the envelope or its meta is at fault. Were
  // it applied by mistake, the user would become a lady and the message count would rise.
  const std::string sealedUser = testsupport::SealForNet(Json{{"user", User("u_lady")}}.dump(), secret);
  const std::string goodMeta = testsupport::SealForNet(R"({"session_token":"new"})", secret);
  struct Case {
    const char* what;
    std::string answer;
    bool cipher;  // CipherError, else ResponseFormatError
  };
  // The two errors divide by stage. A meta that is absent or does not open is a CipherError; an
  // envelope that is no JSON object, or a meta that opens but holds no readable token, is a
  // ResponseFormatError.
  const Case cases[] = {
      {"not JSON (an error page with status 200)", "<html>hello</html>", false},
      {"JSON but no object", "[1,2]", false},
      {"no meta", Json{{"data", sealedUser}}.dump(), true},
      {"meta sealed with another pass phrase",
       Json{{"meta", testsupport::SealForNet(R"({"session_token":"new"})", "wrong")}, {"data", sealedUser}}.dump(),
       true},
      {"meta that is not JSON", Json{{"meta", testsupport::SealForNet("session", secret)}, {"data", sealedUser}}.dump(),
       false},
      {"meta without a token", Json{{"meta", testsupport::SealForNet("{}", secret)}, {"data", sealedUser}}.dump(),
       false},
  };
  for (const Case& c : cases) {
    if (c.cipher)
      EXPECT_THROW(helper().ParseJson(c.answer), CipherError) << c.what;
    else
      EXPECT_THROW(helper().ParseJson(c.answer), ResponseFormatError) << c.what;
    // Checked after each case, so a case that replaced the token is named in the failure.
    EXPECT_EQ(data().SessinToken(), "old") << c.what;
  }

  // A good meta is kept even when the data then fails: the token is stored first.
  EXPECT_THROW(helper().ParseJson(Json{{"meta", goodMeta}, {"data", "AAAA"}}.dump()), CipherError);
  EXPECT_EQ(data().SessinToken(), "new");
  // Here the data opens correctly but its text, "nope", is not JSON, so the failure moves from the
  // cipher to the format. The user is untouched either way.
  EXPECT_THROW(helper().ParseJson(Json{{"meta", goodMeta}, {"data", testsupport::SealForNet("nope", secret)}}.dump()),
               ResponseFormatError);
  EXPECT_EQ(data().UserId(), "old-uid");
  EXPECT_FALSE(helper().IsLogin());
  EXPECT_EQ(typeChanges, 0);
}

TEST_F(GameConfigHelperTest, DecodeResponseTrimsTheMetaAndReturnsTheDataText) {
  const std::string secret = NetworkConfigLoader::Instance().SecretKey();
  // The meta is wrapped in blanks and line ends that have to go before its token is read. The data
  // keeps the space after its colon, which shows that the opened text is returned as it is and not
  // parsed and written again.
  std::string answer = Json{{"meta", testsupport::SealForNet(" \n{\"session_token\":\"t\"}\r\n", secret)},
                            {"data", testsupport::SealForNet("{\"k\": 1}", secret)}}
                           .dump();
  EXPECT_EQ(helper().DecodeResponse(answer), "{\"k\": 1}");
  EXPECT_EQ(data().SessinToken(), "t");
}

TEST_F(GameConfigHelperTest, JsonDataContainsKeyOnlyForObjectsWithTheKey) {
  // The list holds "a" as an element and the text equals "a", yet neither has it as a key. A null
  // pointer is a permitted argument and gives false.
  Json object{{"a", 1}}, list = Json::array({"a"}), text = "a";
  EXPECT_TRUE(GameConfigHelper::JsonDataContainsKey(&object, "a"));
  EXPECT_FALSE(GameConfigHelper::JsonDataContainsKey(&object, "b"));
  EXPECT_FALSE(GameConfigHelper::JsonDataContainsKey(&list, "a"));
  EXPECT_FALSE(GameConfigHelper::JsonDataContainsKey(&text, "a"));
  EXPECT_FALSE(GameConfigHelper::JsonDataContainsKey(nullptr, "a"));
}

}  // namespace
