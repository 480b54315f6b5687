// The reports against the real trainer-server on loopback: what lands in the server's tables,
// and a queue of impressions that outlives a server that went down and a restart of the game.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "analytics/KibanaEventDispatcher.h"
#include "integration/NetworkGameFixture.h"
#include "net/Client.h"
#include "net/DomainScoreTable.h"
#include "net/LoginHelper.h"
#include "state/CommonDataHandler.h"
#include "ui/Singleton.h"

namespace {

using testsupport::TrainerServerProcess;

// A game that can be restarted on the same data folder (preferences saved at quit and read at
// start), each run pointing at the server domain it is given.
class KibanaReportTest : public ::testing::Test {
 protected:
  // Other tests in the same process may have left singletons and domain scores behind; the game
  // has to begin without them.
  KibanaReportTest() { ResetProcess(); }
  ~KibanaReportTest() override {
    // The engine is destroyed before the singletons, in the same order as a restart in StartGame,
    // and not left to the member destructors, which would run after the reset.
    engine_.reset();
    ResetProcess();
  }
  // Drops the state that a real restart would lose with the process. What is to survive must come
  // from the data folder.
  static void ResetProcess() {
    SingletonRegistry::DestroyAll();
    DomainScoreTable::ResetAll();
  }

  // Starts the game, or restarts it if it is running. The data folder and the clock stay the same
  // from run to run, while the domain may change.
  void StartGame(const std::string& domain) {
    namespace fs = std::filesystem;
    if (engine_) {
      // Quit comes first because it saves the preferences; the queue of impressions would be lost
      // without it. Only then may the engine and the singletons that hold the state go.
      engine_->Quit();
      engine_.reset();
      ResetProcess();
    }
    // Done on the first start only, as creating the links twice would throw. Config is a real
    // folder so that this test's NetworkConfig.json can be written into it without touching the
    // repository's assets.
    if (!fs::exists(assets_.path() / "Config")) {
      for (const fs::directory_entry& entry : fs::directory_iterator(IT_ASSETS_DIR))
        if (entry.path().filename() != "Config")
          fs::create_directory_symlink(entry.path(), assets_.path() / entry.path().filename());
      fs::create_directories(assets_.path() / "Config");
      fs::create_symlink(fs::path(IT_ASSETS_DIR) / "Config" / "CommonConfig.json",
                         assets_.path() / "Config" / "CommonConfig.json");
    }
    // Development and production domains are the same, so it makes no difference which one the
    // game picks. The backup list is empty: a server that is down leaves a request nowhere else to
    // go.
    nlohmann::json network{{"DevServerDomain", domain},
                           {"ProServerDomain", domain},
                           {"ProServerDomainBackUp", nlohmann::json::array()},
                           {"MaxConnectionPerServer", 4},
                           {"RequestTimeout", 10},
                           {"ConnectionTimeout", 5},
                           {"ApplicationId", "it_integration"},
                           {"SecretKey", testsupport::kIntegrationPassphrase}};
    // Rewritten on every start, before the engine is made, so that a restarted game gets the new
    // domain.
    std::ofstream(assets_.path() / "Config" / "NetworkConfig.json") << network.dump(2);
    engine::EngineSettings settings;
    settings.clock = clock_;
    // The device's clock starts from a fixed test time and is driven by the manual clock, so it
    // does not depend on when the test runs.
    settings.deviceClock.emplace(engine::DeviceClock::TimePoint(std::chrono::seconds(testsupport::kTestEpochSeconds)),
                                 *clock_);
    settings.app.dataPath = data_.path();
    settings.app.assetsPath = assets_.path();
    settings.loadPrefs = true;
    engine_ = std::make_unique<engine::Engine>(std::move(settings));
  }

  void Step(double seconds = 1.0 / 60) {
    clock_->Advance(seconds);
    engine_->RunFrame();
  }
  // The deadline is in real time because the answers come over real sockets. Game time runs
  // faster: a frame of 1/60 second passes for a sleep of at least one millisecond, so 15 real
  // seconds hold at most about 250 game seconds. A condition that already holds returns without a
  // frame.
  bool RunUntil(const std::function<bool()>& done, double seconds = 15) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // A login applied the way the remote configuration applies it: then the reports start.
  bool LoginAndInit() {
    int successes = 0, failures = 0;
    LoginHelper::Instance().LoginRetryAction([&] { ++successes; }, [&] { ++failures; });
    // Either callback ends the wait, so a refused login fails at once instead of running to the
    // deadline. The reports are started only after exactly one success.
    if (!RunUntil([&] { return successes + failures > 0; }) || successes != 1) return false;
    KibanaEventDispatcher::Instance().Init();
    return true;
  }
  // Only the ad unit varies, so the tests can tell the records apart in the server's table by that
  // column.
  void Impression(const std::string& unit) {
    KibanaEventDispatcher::Instance().AddMonetezationAdsEvent(KibanaAdsType::incentive, "placement", unit, "66",
                                                              "impression", "ShopFreeDiamond");
  }
  // Looked up afresh on each call: a restart destroys the singletons, and a reference kept across
  // StartGame would dangle.
  MonetezationAdsEventReporter& reporter() { return KibanaEventDispatcher::Instance().monetezationAdsEventReporter(); }
  // The length of the queue in the player's data, the part that is saved and survives a restart.
  size_t Stored() { return CommonDataHandler::Instance().MonetezationAdsKibanaEvent().size(); }

  testsupport::TempDir data_;
  testsupport::TempDir assets_;
  std::shared_ptr<engine::ManualClock> clock_ = std::make_shared<engine::ManualClock>();
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(KibanaReportTest, AnActiveUserReportAndABatchOfImpressionsLandInTheServersTables) {
  TrainerServerProcess server(TrainerServerProcess::Settings(testsupport::kIntegrationPassphrase));
  ASSERT_NE(server.Port(), 0) << server.Log();
  StartGame(server.Domain());
  ASSERT_TRUE(LoginAndInit()) << server.Log();
  const std::string uid = CommonDataHandler::Instance().UserId();
  // The report is sent by Init and answered some frames later, so the table may be read only once
  // the server has logged the request.
  ASSERT_TRUE(RunUntil([&] { return server.CountRequests("POST /qb_report/activities/user_active 200") == 1; }))
      << server.Log();
  EXPECT_EQ(server.Query("SELECT uid, platform, app_id FROM user_activities"), uid + "|Android|it_integration");

  // Goes out at once on its own, which keeps the reporter busy when the second impression arrives.
  Impression("unit-1");
  Impression("unit-2");  // waits for the first batch, then rides with the next impression
  ASSERT_TRUE(RunUntil([&] { return !reporter().IsPosting(); })) << server.Log();
  Impression("unit-3");
  ASSERT_TRUE(RunUntil([&] { return !reporter().IsPosting(); })) << server.Log();
  EXPECT_EQ(Stored(), 0u);
  // Three impressions in two requests: unit-1 alone, then unit-2 and unit-3 together.
  EXPECT_EQ(server.CountRequests("POST /qb_report/ads_imp/top_on 200"), 2);
  EXPECT_EQ(server.Query("SELECT group_concat(ad_unit || ':' || category || ':' || ad_local_place, ',') FROM "
                         "(SELECT * FROM ad_impressions ORDER BY ad_unit)"),
            "unit-1:incentive:ShopFreeDiamond,unit-2:incentive:ShopFreeDiamond,unit-3:incentive:ShopFreeDiamond");
  EXPECT_EQ(server.Query("SELECT DISTINCT uid FROM ad_impressions"), uid);
}

TEST_F(KibanaReportTest, ImpressionsQueuedWhileTheServerIsDownGoInOneBatchAfterARestart) {
  // Held in an optional so that the server can be stopped in the middle of the test by destroying
  // it.
  auto first =
      std::make_optional<TrainerServerProcess>(TrainerServerProcess::Settings(testsupport::kIntegrationPassphrase));
  ASSERT_NE(first->Port(), 0) << first->Log();
  StartGame(first->Domain());
  ASSERT_TRUE(LoginAndInit()) << first->Log();
  first.reset();  // the server goes down

  // Waits for each attempt to fail before adding the next, so every impression meets the dead
  // server and has to stay in the queue.
  for (const char* unit : {"a", "b", "c"}) {
    Impression(unit);
    ASSERT_TRUE(RunUntil([&] { return !reporter().IsPosting(); }));
  }
  EXPECT_EQ(Stored(), 3u);

  // The game restarts against a server that is up: the stored queue goes out as one batch.
  TrainerServerProcess second(TrainerServerProcess::Settings(testsupport::kIntegrationPassphrase));
  ASSERT_NE(second.Port(), 0) << second.Log();
  StartGame(second.Domain());
  // Checked before the login: the three records were read back from the data folder and nothing
  // has been sent yet.
  EXPECT_EQ(Stored(), 3u);
  ASSERT_TRUE(LoginAndInit()) << second.Log();
  // The count of exactly one shows that the queue was not sent record by record.
  ASSERT_TRUE(RunUntil([&] { return second.CountRequests("POST /qb_report/ads_imp/top_on 200") == 1; }))
      << second.Log();
  // A wait of its own, because the server logs the request before the game has handled the answer
  // and emptied the queue.
  ASSERT_TRUE(RunUntil([&] { return Stored() == 0; }));
  EXPECT_EQ(
      second.Query("SELECT group_concat(ad_unit, ',') FROM (SELECT ad_unit FROM ad_impressions ORDER BY ad_unit)"),
      "a,b,c");
}

TEST_F(KibanaReportTest, TheServerTimeAndTheCountryComeFromTheServer) {
  TrainerServerProcess server(TrainerServerProcess::Settings(testsupport::kIntegrationPassphrase));
  ASSERT_NE(server.Port(), 0) << server.Log();
  StartGame(server.Domain());
  // Empty until the listener is called, which keeps "no answer yet" apart from "no cheat".
  std::optional<bool> timeCheat;
  int offlineViews = 0;
  Client::SetTimestampListener(
      {.setTimeCheat = [&](bool cheat) { timeCheat = cheat; }, .showOfflineView = [&] { ++offlineViews; }});
  Client::TimestampClient(true);
  bool answered = RunUntil([&] { return timeCheat.has_value(); });
  // The listener captures locals of this test by reference. It is removed before the assertion,
  // which may return early and would otherwise leave it pointing at dead variables.
  Client::SetTimestampListener({});
  ASSERT_TRUE(answered) << server.Log();
  // The test device clock is set to 2026, behind or near the machine's clock the server reads.
  EXPECT_FALSE(*timeCheat);
  EXPECT_EQ(offlineViews, 1);

  ASSERT_TRUE(LoginAndInit()) << server.Log();
  // The country is read only after this request has succeeded, since both the game's value and the
  // server's row are compared below.
  ASSERT_TRUE(RunUntil([&] { return server.CountRequests("POST /qb_auth/auth_reattrb 200") == 1; })) << server.Log();
  EXPECT_EQ(CommonDataHandler::Instance().curCountryCode(), "NZ");
  EXPECT_EQ(server.Query("SELECT country FROM users"), "NZ");
}

// A queue that grew while the server was away goes out in batches the server takes, oldest first,
// one batch a trigger.
TEST_F(KibanaReportTest, ALongQueueReachesTheServerFiveHundredRecordsAtATime) {
  TrainerServerProcess server(TrainerServerProcess::Settings(testsupport::kIntegrationPassphrase));
  ASSERT_NE(server.Port(), 0) << server.Log();
  StartGame(server.Domain());
  // More than two full batches: 1234 is 500 + 500 + 234, so the last one is partly filled.
  std::vector<KibanaMonetezationAdsModel> queued(1234);
  for (size_t i = 0; i < queued.size(); ++i) queued[i].ad_unit = "u" + std::to_string(i);
  // Placed in the player's data before the login, so that the Init inside LoginAndInit finds the
  // queue and sends the first batch.
  CommonDataHandler::Instance().SetMonetezationAdsKibanaEvent(queued);
  ASSERT_TRUE(LoginAndInit()) << server.Log();
  // Each pass waits for the batch triggered before it: the first by Init, the later ones by the
  // call at the end of the loop. The queue shrinks to 734, 234 and then 0, so the final trigger
  // finds nothing to send.
  for (size_t delivered : {500u, 1000u, 1234u}) {
    ASSERT_TRUE(RunUntil([&] { return !reporter().IsPosting(); })) << server.Log();
    EXPECT_EQ(server.Query("SELECT count(*) FROM ad_impressions"), std::to_string(delivered)) << server.Log();
    EXPECT_EQ(Stored(), queued.size() - delivered);
    reporter().CheckMonetezationEventList();  // the next trigger
  }
  // The records at the edges of the batches: first and last of batch one, first of batch two, and
  // the very last. An error of one at a boundary would lose or repeat one of them.
  EXPECT_EQ(server.Query("SELECT count(*) FROM ad_impressions WHERE ad_unit IN ('u0', 'u499', 'u500', 'u1233')"), "4");
}

// A network that answers every request with its own page (a captive portal): 200, but not the
// server's answer. The queue keeps every record until the real server takes them.
TEST_F(KibanaReportTest, APortalsPageKeepsTheQueueUntilTheServerTakesIt) {
  httplib::Server portal;
  portal.Post(".*", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html><body>Accept the terms to get online</body></html>", "text/html");
  });
  // Binding comes before the thread starts, so the port is known and already taken when the game
  // is given its address.
  int port = portal.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { portal.listen_after_bind(); });
  StartGame("127.0.0.1:" + std::to_string(port));
  KibanaEventDispatcher::Instance().Init();  // as after a login: the reports start
  for (const char* unit : {"a", "b"}) {
    Impression(unit);
    ASSERT_TRUE(RunUntil([&] { return !reporter().IsPosting(); }));
  }
  // The listening loop has to be stopped before the join, which would otherwise wait for ever.
  portal.stop();
  serving.join();
  EXPECT_EQ(Stored(), 2u) << "nothing was delivered, so nothing left the queue";

  TrainerServerProcess server(TrainerServerProcess::Settings(testsupport::kIntegrationPassphrase));
  ASSERT_NE(server.Port(), 0) << server.Log();
  // Restarts the game on the same data folder, so the two records also pass through the saved
  // preferences before the real server gets them.
  StartGame(server.Domain());
  ASSERT_TRUE(LoginAndInit()) << server.Log();
  // An empty queue is the sign that the game accepted this answer as a delivery, unlike the
  // portal's page with the same status 200.
  ASSERT_TRUE(RunUntil([&] { return Stored() == 0; })) << server.Log();
  EXPECT_EQ(
      server.Query("SELECT group_concat(ad_unit, ',') FROM (SELECT ad_unit FROM ad_impressions ORDER BY ad_unit)"),
      "a,b");
}

}  // namespace
