// Every endpoint's main path, over real HTTP on loopback, as the client calls it.
#include <gtest/gtest.h>

#include <regex>

#include "server/ServerFixture.h"

namespace servertest {
namespace {

class EndpointTest : public StoreTest {
 protected:
  void SetUp() override { StartServer(); }
};

TEST_P(EndpointTest, LoginAnswersWithAnEnvelopeTheCommandLineToolOpens) {
  httplib::Result result = Post("/qb_auth/auth_user", LoginBody("device-1").dump());
  ASSERT_TRUE(result);
  ASSERT_EQ(result->status, 200) << result->body;
  Json envelope = Json::parse(result->body);
  ASSERT_TRUE(envelope["meta"].is_string() && envelope["data"].is_string()) << result->body;

  Json meta = Json::parse(OpensslDecrypt(envelope["meta"], kTestPassphrase));
  EXPECT_TRUE(std::regex_match(meta["session_token"].get<std::string>(), std::regex("[0-9a-f]{64}")));
  Json data = Json::parse(OpensslDecrypt(envelope["data"], kTestPassphrase));
  const Json& user = data["user"];
  EXPECT_TRUE(std::regex_match(user["uid"].get<std::string>(), std::regex("[0-9a-f]{32}"))) << user;
  EXPECT_FALSE(user["rid"].get<std::string>().empty());
  EXPECT_EQ(user["utype"], "u_money");
  EXPECT_EQ(user["country"], "US");
  EXPECT_EQ(user["platform"], "Android");
  EXPECT_EQ(user["credits"], 0);
  EXPECT_EQ(data["config"], TestSettings()["config"]) << "the operator's block, as it stands";
}

TEST_P(EndpointTest, ADeviceKeepsItsUserAndEveryLoginGetsItsOwnToken) {
  LoginOutcome first = Login("device-1");
  LoginOutcome again = Login("device-1");
  LoginOutcome other = Login("device-2");
  ASSERT_EQ(first.status, 200);
  EXPECT_EQ(again.data["user"]["uid"], first.data["user"]["uid"]);
  EXPECT_EQ(again.data["user"]["rid"], first.data["user"]["rid"]);
  EXPECT_NE(again.token, first.token);
  EXPECT_NE(other.data["user"]["uid"], first.data["user"]["uid"]);
  EXPECT_NE(other.data["user"]["rid"], first.data["user"]["rid"]);

  // Without an android_id the device is known by its idfv.
  Json body = LoginBody("");
  body["idfv"] = "only-idfv";
  LoginOutcome byIdfv = Login(body);
  body["android_id"] = nullptr;
  EXPECT_EQ(Login(body).data["user"]["uid"], byIdfv.data["user"]["uid"]);
  EXPECT_EQ(QueryInteger("SELECT count(*) FROM users"), 3);
}

TEST_P(EndpointTest, TheOperatorsRuleTypesTheUser) {
  struct Case {
    std::string androidId, country, language, utype;
  } cases[] = {
      {"dev-device", "US", "en", "u_dev"},    {"phone-jp", "JP", "ja", "u_lady"}, {"phone-kr", "KR", "ko", "u_lady"},
      {"phone-jp-en", "JP", "en", "u_money"},  // every condition of a rule must hold
      {"phone-us", "US", "en", "u_money"},
  };
  for (const Case& c : cases) {
    Json body = LoginBody(c.androidId);
    body["country"] = c.country;
    body["language"] = c.language;
    EXPECT_EQ(Login(body).data["user"]["utype"], c.utype) << c.androidId;
  }
}

TEST_P(EndpointTest, AccountLinkAnswersTheUserOfTheBearerToken) {
  LoginOutcome login = Login("device-1");
  std::string uid = login.data["user"]["uid"];
  Json body{{"uid", uid}, {"credential", "facebook"}, {"access_token", "third-party-token"}};
  httplib::Result result = Post("/qb_auth/auth_co", body.dump(), {{"Authorization", "Bearer " + login.token}});
  ASSERT_TRUE(result);
  ASSERT_EQ(result->status, 200) << result->body;
  Json user = Json::parse(result->body)["user"];
  EXPECT_EQ(user["uid"], uid);
  EXPECT_EQ(user["credential"], "facebook");
  for (const char* member : {"username", "email", "avatar"}) EXPECT_TRUE(user[member].is_string()) << member;
  EXPECT_EQ(QueryText("SELECT credential FROM users"), "facebook");
  EXPECT_EQ(QueryInteger("SELECT count(*) FROM users WHERE access_token_hash LIKE '%third-party%'"), 0);
}

TEST_P(EndpointTest, CountryReportIsStoredAndShownAtTheNextLogin) {
  LoginOutcome login = Login("device-1");
  std::string uid = login.data["user"]["uid"];
  Json body{{"uid", uid},
            {"app_pkg", "com.example.idletrainer"},
            {"app_id", "trainer-app"},
            {"app_version", "1.0.0"},
            {"country", "BR"}};
  httplib::Result result = Post("/qb_auth/auth_reattrb", body.dump());
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200) << result->body;
  EXPECT_EQ(QueryText("SELECT country FROM users"), "BR");
  EXPECT_EQ(Login("device-1").data["user"]["country"], "BR");
}

TEST_P(EndpointTest, TimestampIsTheServersClockInSecondsAndMilliseconds) {
  now_ = 1'712'345'678'901;
  httplib::Result result = Get("/qb_auth/timestamp?app_id=trainer-app&app_pkg=com.example.idletrainer&country=US");
  ASSERT_TRUE(result);
  ASSERT_EQ(result->status, 200);
  EXPECT_EQ(Json::parse(result->body),
            Json::parse(R"({"data":{"timestamp":1712345678,"timestamp_milli":1712345678901}})"));
  EXPECT_EQ(Get("/qb_auth/timestamp?")->status, 200) << "the query is optional";
}

TEST_P(EndpointTest, ReportsAreStoredAsRows) {
  Json record{{"uid", "u1"},
              {"app_pkg", "p"},
              {"category", "incentive"},
              {"ad_local_place", "ShopFreeDiamond"},
              {"ad_placement_id", "placement"},
              {"ad_platform", "15"},
              {"ad_unit", "unit"},
              {"ad_message", "impression"},
              {"timestamp_milli", "1700000000123"},
              {"idfa", nullptr}};
  httplib::Result impressions = Post("/qb_report/ads_imp/top_on", Json{{"record", {record}}}.dump());
  ASSERT_TRUE(impressions);
  EXPECT_EQ(impressions->status, 200) << impressions->body;
  EXPECT_EQ(QueryText("SELECT category || ' ' || ad_local_place || ' ' || ad_platform FROM ad_impressions"),
            "incentive ShopFreeDiamond 15");
  EXPECT_EQ(Json::parse(QueryText("SELECT record FROM ad_impressions")), record);

  Json active{{"uid", "u1"},
              {"app_pkg", "p"},
              {"app_id", "a"},
              {"app_version", "1.0.0"},
              {"platform", "Android"},
              {"country", "US"},
              {"timestamp_milli", "1700000000456"}};
  httplib::Result activity = Post("/qb_report/activities/user_active", active.dump());
  ASSERT_TRUE(activity);
  EXPECT_EQ(activity->status, 200) << activity->body;
  EXPECT_EQ(QueryText("SELECT uid || ' ' || timestamp_milli FROM user_activities"), "u1 1700000000456");
}

TEST_P(EndpointTest, GeolocationAnswersInThePublicServicesShape) {
  struct Case {
    std::string path, countryCode;
  } cases[] = {
      {"/geo", "ZZ"},  // the caller: loopback
      {"/geo/203.0.113.7", "JP"},
      {"/geo/2001:db8::1", "DE"},
      {"/geo/8.8.8.8", "ZZ"},   // listed nowhere
      {"/geo/10.1.2.3", "ZZ"},  // private
  };
  for (const Case& c : cases) {
    httplib::Result result = Get(c.path);
    ASSERT_TRUE(result) << c.path;
    ASSERT_EQ(result->status, 200) << c.path;
    Json answer = Json::parse(result->body);
    EXPECT_EQ(answer["status"], "success");
    EXPECT_EQ(answer["countryCode"], c.countryCode) << c.path;
    for (const char* member : {"country", "region", "regionName", "city", "zip", "timezone", "isp", "org", "query"})
      EXPECT_TRUE(answer[member].is_string()) << member;
    EXPECT_TRUE(answer["lat"].is_number() && answer["lon"].is_number());
  }
  EXPECT_EQ(BodyOf(Get("/geo/203.0.113.7"))["country"], "Japan");
  EXPECT_EQ(BodyOf(Get("/geo"))["query"], "127.0.0.1");
  EXPECT_EQ(Get("/geo/not-an-address")->status, 400);
}

TEST_P(EndpointTest, HealthAnswersWhileTheStoreWorks) {
  httplib::Result result = Get("/healthz");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(BodyOf(result)["status"], "ok");
}

IT_STORE_TEST_SUITE(EndpointTest);

}  // namespace
}  // namespace servertest
