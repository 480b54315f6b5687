// The operator's settings file: re-read while the server runs, refused whole when invalid, and
// agreeing with the client's build on the response pass phrase.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ServerConfig.h"
#include "server/ServerFixture.h"

namespace servertest {
namespace {

class SettingsTest : public ServerTest {
 protected:
  // Rewrites the settings file; its time moves on by a second so that the change shows however
  // coarse the file system's clock is.
  void Rewrite(const std::string& text) {
    // The old time is read before the write replaces it. Setting it to one second past the old
    // value makes each rewrite later than the last, even when two follow each other at once.
    auto previous = std::filesystem::last_write_time(SettingsFile());
    WriteFile(SettingsFile(), text);
    std::filesystem::last_write_time(SettingsFile(), previous + std::chrono::seconds(1));
  }

  // Waits (bounded) until the condition holds; the server checks the file once a second.
  template <class Condition>
  bool Eventually(Condition condition) {
    // Fifteen seconds leave ample room for the server's one-second check on a slow machine, and a
    // condition that holds ends the wait early.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // Asks through a real login, a request that needs the settings. Polling this therefore also
  // gives the server its occasion to look at the file.
  std::string VideoPlacement() {
    return Login("device-1").data["config"]["video_config"]["all_placement_id"].get<std::string>();
  }
};

TEST_F(SettingsTest, AChangedFileIsReadWhileTheServerRuns) {
  StartServer();
  ASSERT_EQ(VideoPlacement(), "v0000000000001");
  Json settings = TestSettings();
  // Two members change but the wait below watches just one. The other is then read once, without
  // waiting, which shows that both took effect together.
  settings["config"]["video_config"]["all_placement_id"] = "v0000000000002";
  settings["config"]["custom_config"]["interstitial_switch"]["switch_control"] = 0;
  Rewrite(settings.dump());
  ASSERT_TRUE(Eventually([&] { return VideoPlacement() == "v0000000000002"; }));
  EXPECT_EQ(Login("device-1").data["config"]["custom_config"]["interstitial_switch"]["switch_control"], 0);
  EXPECT_NE(LogText().find("settings re-read"), std::string::npos);
}

TEST_F(SettingsTest, AnInvalidFileLeavesThePreviousSettingsInForce) {
  StartServer();
  Json settings = TestSettings();
  // A number stands where a string belongs, and the log must name the full path of that member.
  settings["config"]["video_config"]["all_placement_id"] = 42;
  Rewrite(settings.dump());
  // The file is looked at when a request needs the settings.
  auto refused = [&](const char* reason) {
    return Eventually(
        [&] { return VideoPlacement() == "v0000000000001" && LogText().find(reason) != std::string::npos; });
  };
  ASSERT_TRUE(refused("previous settings stay in force"));
  EXPECT_NE(LogText().find("config.video_config.all_placement_id"), std::string::npos) << LogText();
  EXPECT_EQ(VideoPlacement(), "v0000000000001");

  // Text that breaks off is refused at parsing, before any member can be checked, and the settings
  // from the start remain.
  Rewrite("{ half a file");
  ASSERT_TRUE(refused("not JSON"));
  EXPECT_EQ(VideoPlacement(), "v0000000000001");
}

TEST(ServerConfigTest, EachMistakeIsNamed) {
  struct Case {
    std::string member;  // where in the file
    Json value;          // what it is set to
    std::string named;   // what the message names
  } cases[] = {
      {"secret_key", "", "secret_key"},
      {"secret_key", 7, "secret_key"},
      {"session_ttl_seconds", 10, "session_ttl_seconds"},
      {"max_body_bytes", 1024 * 1024 * 1024, "max_body_bytes"},
      {"db_pool_size", 0, "db_pool_size"},
      {"report_retention_days", -1, "report_retention_days"},
      {"colour", "blue", "colour"},
      {"config", Json::parse(R"({"custom_config": {"interstitial_switch": {"switch_control": 1}}})"),
       "config.custom_config.interstitial_switch.time_interval"},
      {"config", Json::parse(R"({"banner_config": {"all_placement_id": null}})"),
       "config.banner_config.all_placement_id"},
      {"user_type", Json::parse(R"({"rules": [{"utype": "u_dev", "favourite_colour": ["blue"]}]})"),
       "favourite_colour"},
      {"user_type", Json::parse(R"({"rules": [{"country": ["JP"]}]})"), "user_type.rules[0].utype"},
      {"geolocation", Json::parse(R"({"networks": [{"network": "300.1.2.0/24", "countryCode": "JP"}]})"),
       "300.1.2.0/24"},
      {"geolocation", Json::parse(R"({"networks": [{"network": "10.0.0.0/33", "countryCode": "JP"}]})"), "10.0.0.0/33"},
      {"geolocation", Json::parse(R"({"networks_file": "no-such-file.csv"})"), "no-such-file.csv"},
  };
  for (const Case& c : cases) {
    Json settings = TestSettings();
    settings[c.member] = c.value;
    try {
      ServerConfig::Parse(settings.dump(), ".");
      ADD_FAILURE() << c.member << " = " << c.value << " was accepted";
    } catch (const ServerConfig::FormatError& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
  }
  EXPECT_NO_THROW(ServerConfig::Parse(R"({"_note": "members starting with _ are comments"})", "."));
}

TEST(ServerConfigTest, TheShippedFileIsValidAndSharesThePassPhraseOfTheClient) {
  ServerConfig shipped = ServerConfig::Load(IT_SERVER_CONFIG_FILE);
  EXPECT_EQ(shipped.secret_key, ServerConfig::kDefaultSecretKey) << "a server run without the file agrees too";
  // The texts are parsed before comparing, so spacing and member order do not count as
  // differences.
  EXPECT_EQ(Json::parse(shipped.remote_config_json), Json::parse(ServerConfig::Defaults().remote_config_json));
  // The checks above have already run by now, and skipping does not undo a failure they recorded.
  // What is skipped is the comparison with the client's own file, without which a changed phrase
  // on one side would leave the client unable to open replies.
  if (!std::filesystem::exists(IT_CLIENT_NETWORK_CONFIG)) GTEST_SKIP() << "no client network record yet";
  Json client = Json::parse(ReadFile(IT_CLIENT_NETWORK_CONFIG));
  EXPECT_EQ(client.at("SecretKey"), shipped.secret_key) << IT_CLIENT_NETWORK_CONFIG << " and " << IT_SERVER_CONFIG_FILE;
}

}  // namespace
}  // namespace servertest
