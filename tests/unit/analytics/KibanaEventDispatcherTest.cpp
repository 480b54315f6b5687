// The reports to the game server as the request layer sees them (a scripted transport): nothing
// before the first login, the records an impression becomes, the batch in flight and what stays
// queued, failures and the 480-second retry on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/KibanaEventDispatcher.h"
#include "net/MainThreadDispatcher.h"
#include "state/CommonDataHandler.h"
#include "state/UserBasicInfo.h"
#include "unit/net/FakeTransport.h"

namespace {

// Logs in through Init(), reports ad impressions, and answers the resulting requests by hand to
// see what leaves the queue. The queue is kept in CommonDataHandler, and a record stays there
// while its batch is in flight, until a matching answer arrives. One batch is out at a time; a new
// impression, the timer, Init() or a direct check of the list can start the next. Both routes
// below are matched against the end of the request URL.
constexpr const char* kAdsRoute = "/qb_report/ads_imp/top_on";
constexpr const char* kActiveRoute = "/qb_report/activities/user_active";

// Requests stay unanswered until a test calls Complete(), which lets it look at the queue while a
// batch is still in flight.
class KibanaEventDispatcherTest : public FakeNetworkTest {
 protected:
  KibanaEventDispatcher& dispatcher() { return KibanaEventDispatcher::Instance(); }
  MonetezationAdsEventReporter& reporter() { return dispatcher().monetezationAdsEventReporter(); }

  // The requests sent to `route`, in sending order.
  std::vector<std::shared_ptr<FakeTransport::Sent>> SentTo(const std::string& route) {
    std::vector<std::shared_ptr<FakeTransport::Sent>> found;
    for (auto& sent : transport->requests)
      if (sent->request.url.ends_with(route)) found.push_back(sent);
    return found;
  }
  // The ad units of a batch request, in order.
  static std::vector<std::string> UnitsOf(const FakeTransport::Sent& sent) {
    std::vector<std::string> units;
    const nlohmann::json body = nlohmann::json::parse(sent.request.body);
    for (const auto& record : body.at("record")) units.push_back(record.at("ad_unit"));
    return units;
  }
  void Complete(const std::shared_ptr<FakeTransport::Sent>& sent, http::HttpResponse response) {
    // The transport is answered by index, so the request is looked up by identity. At most one
    // entry matches, so the response is moved once; answered requests stay in the list.
    for (size_t i = 0; i < transport->requests.size(); ++i)
      if (transport->requests[i] == sent) transport->Complete(i, std::move(response));
  }
  void Impression(const std::string& unit, KibanaAdsType type = KibanaAdsType::banner,
                  const std::string& place = "MainBannner") {
    dispatcher().AddMonetezationAdsEvent(type, "placement-" + unit, unit, "66", "impression", place);
  }
  // The server's answer to a batch of `count` records.
  static http::HttpResponse Accepted(size_t count) {
    // The received count has to equal the size of the batch, or the records stay queued.
    return FakeTransport::Reply(200, nlohmann::json{{"data", {{"received", count}, {"stored", count}}}}.dump());
  }
  std::vector<std::string> StoredUnits() {
    std::vector<std::string> units;
    // Reads the stored queue and not the reporter's own list, so it shows what a later Init()
    // would load again.
    for (const auto& record : CommonDataHandler::Instance().MonetezationAdsKibanaEvent())
      units.push_back(record.ad_unit);
    return units;
  }
};

TEST_F(KibanaEventDispatcherTest, NothingIsReportedBeforeTheFirstLogin) {
  dispatcher().ReportUserActive();
  Impression("early");
  Step();
  EXPECT_TRUE(transport->requests.empty());
  EXPECT_TRUE(StoredUnits().empty());

  // The dropped impression does not come back once the login is applied.
  dispatcher().Init();
  // Init() itself sends one active-user report; the absence of an ad batch shows that the early
  // impression was dropped and not held back.
  EXPECT_EQ(SentTo(kActiveRoute).size(), 1u);
  EXPECT_TRUE(SentTo(kAdsRoute).empty());
}

TEST_F(KibanaEventDispatcherTest, TheActiveUserReportCarriesTheProfileWithoutTheSessionToken) {
  // A token is stored so that the empty header below shows it was left out, not that there was
  // none to send.
  CommonDataHandler::Instance().SetSessinToken("secret-token");
  dispatcher().Init();
  dispatcher().ReportUserActive();
  auto sent = SentTo(kActiveRoute);
  // One report comes from Init() and one from the direct call.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]->Header("Authorization"), "");
  nlohmann::json body = nlohmann::json::parse(sent[0]->request.body);
  UserBasicInfo& info = UserBasicInfo::Instance();
  EXPECT_EQ(body.at("app_id"), info.GetAppId());
  EXPECT_EQ(body.at("app_pkg"), info.GetAppPkg());
  EXPECT_EQ(body.at("platform"), "Android");
  // The exact field count makes the test fail when a field is added to the report.
  EXPECT_EQ(body.size(), 7u);
  // The test device clock starts at 2026-01-01; the report carries its local time in ms.
  EXPECT_EQ(body.at("timestamp_milli").get<std::string>().size(), 13u);
}

TEST_F(KibanaEventDispatcherTest, AnImpressionBecomesARecordOfTheLoginSnapshotAndTheAdsIds) {
  dispatcher().Init();
  struct Case {
    KibanaAdsType type;
    std::string place;
    nlohmann::json expectedPlace;
    std::string expectedCategory;
  };
  // An empty place is expected as a JSON null and not as an empty string, which is why the
  // expected place is a json value.
  const std::vector<Case> cases{{KibanaAdsType::incentive, "ShopFreeDiamond", "ShopFreeDiamond", "incentive"},
                                {KibanaAdsType::banner, "MainBannner", "MainBannner", "banner"},
                                {KibanaAdsType::interstitial, "", nullptr, "interstitial"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedCategory);
    Impression("unit", c.type, c.place);
    auto batches = SentTo(kAdsRoute);
    ASSERT_FALSE(batches.empty());
    nlohmann::json record = nlohmann::json::parse(batches.back()->request.body).at("record").back();
    EXPECT_EQ(record.at("category"), c.expectedCategory);
    EXPECT_EQ(record.at("ad_local_place"), c.expectedPlace);
    EXPECT_EQ(record.at("ad_placement_id"), "placement-unit");
    EXPECT_EQ(record.at("ad_platform"), "66");
    EXPECT_EQ(record.at("ad_message"), "impression");
    EXPECT_EQ(record.at("app_id"), dispatcher().baseModel()->app_id);
    EXPECT_EQ(record.at("timezone"), std::to_string(UserBasicInfo::Instance().GetTimeZone()));
    // Each batch is answered before the next impression; otherwise that impression would only
    // wait, and the last request would still be the old one.
    Complete(batches.back(), FakeTransport::Reply(200, R"({"data":{"received":1,"stored":1}})"));
  }
  EXPECT_TRUE(reporter().adsEventList().empty());
}

TEST_F(KibanaEventDispatcherTest, AnImpressionDuringAPostWaitsAndStaysQueuedAfterTheBatchSucceeds) {
  dispatcher().Init();
  Impression("a");
  Impression("b");  // a batch is in flight: no second post
  auto batches = SentTo(kAdsRoute);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(UnitsOf(*batches[0]), (std::vector<std::string>{"a"}));
  // "a" is still stored although it has been sent, so it would survive if the answer never came.
  EXPECT_EQ(StoredUnits(), (std::vector<std::string>{"a", "b"}));

  // The answer covers one record, so "a" leaves the front of the queue and "b", added during the
  // post, remains.
  Complete(batches[0], Accepted(1));
  EXPECT_EQ(StoredUnits(), (std::vector<std::string>{"b"}));
  EXPECT_FALSE(reporter().IsPosting());
  EXPECT_EQ(SentTo(kAdsRoute).size(), 1u);  // "b" waits for the next impression or the timer

  Impression("c");
  batches = SentTo(kAdsRoute);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(UnitsOf(*batches[1]), (std::vector<std::string>{"b", "c"}));
}

TEST_F(KibanaEventDispatcherTest, AFailedBatchStaysQueuedIsReportedAndGoesAgainOnThe480SecondTimer) {
  dispatcher().Init();
  Impression("a");
  Complete(SentTo(kAdsRoute).at(0), FakeTransport::Refused());
  EXPECT_EQ(StoredUnits(), (std::vector<std::string>{"a"}));
  EXPECT_FALSE(reporter().IsPosting());
  // The event is matched by its beginning, so whatever follows in the id does not matter.
  const auto& sentEvents = CommonDataHandler::Instance().UmengEventNameList();
  EXPECT_TRUE(std::any_of(sentEvents.begin(), sentEvents.end(),
                          [](const std::string& id) { return id.starts_with("AdIpm_Failureaction"); }));

  Step(1);  // the timer routine starts on the dispatcher in this frame
  // With the step before it this makes 479 seconds, one short of the retry; the 2 seconds after it
  // reach 481.
  Run(478, 1);
  EXPECT_EQ(SentTo(kAdsRoute).size(), 1u);
  Run(2, 1);
  auto batches = SentTo(kAdsRoute);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(UnitsOf(*batches[1]), (std::vector<std::string>{"a"}));

  // The timer goes on: the next failure is retried another 480 s later.
  Complete(batches[1], FakeTransport::Refused());
  // A full period has to pass again after the second post, which makes three posts in all.
  Run(481, 1);
  EXPECT_EQ(SentTo(kAdsRoute).size(), 3u);
}

TEST_F(KibanaEventDispatcherTest, InitReloadsTheStoredQueueAndPostsItAsOneBatch) {
  KibanaMonetezationAdsModel stored;
  stored.ad_unit = "from-last-run";
  KibanaMonetezationAdsModel second = stored;
  second.ad_unit = "also-stored";
  // Stored before Init(), as if left by an earlier run; no impression is reported here, so loading
  // alone must start the post.
  CommonDataHandler::Instance().SetMonetezationAdsKibanaEvent({stored, second});
  dispatcher().Init();
  auto batches = SentTo(kAdsRoute);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(UnitsOf(*batches[0]), (std::vector<std::string>{"from-last-run", "also-stored"}));
  Complete(batches[0], Accepted(2));
  EXPECT_TRUE(StoredUnits().empty());
}

TEST_F(KibanaEventDispatcherTest, OnlyTheServersAnswerTakesABatchOutOfTheQueue) {
  dispatcher().Init();
  Impression("a");
  // Each body arrives with status 200, so the status alone does not take records off the queue.
  // The batch holds one record: a count of 7 is wrong, and "1" is a string where a number is
  // needed.
  const char* notTheAnswer[] = {
      "<html><body>Sign in to the hotel's network</body></html>",
      "{}",
      R"({"data": {"received": 7}})",  // another batch's count
      R"({"data": {"received": "1"}})",
  };
  for (const char* body : notTheAnswer) {
    SCOPED_TRACE(body);
    auto batches = SentTo(kAdsRoute);
    Complete(batches.back(), FakeTransport::Reply(200, body));
    EXPECT_EQ(StoredUnits(), (std::vector<std::string>{"a"}));
    EXPECT_FALSE(reporter().IsPosting()) << "a failed post, not a wedged one";
    Impression("again");  // the next trigger posts the queue again
    EXPECT_EQ(UnitsOf(*SentTo(kAdsRoute).back()).front(), "a");
    // Emptying the store and loading it again drops "again", so the next body is tried on a queue
    // that holds "a" alone.
    CommonDataHandler::Instance().SetMonetezationAdsKibanaEvent({});
    dispatcher().Init();
    Impression("a");
  }
}

TEST_F(KibanaEventDispatcherTest, ALongQueueGoesOutOldestFirstInBatchesOfFiveHundred) {
  // 1234 records split into 500, 500 and 234; each unit is named after its index, so order and
  // gaps can be read from the names.
  std::vector<KibanaMonetezationAdsModel> stored(1234);
  for (size_t i = 0; i < stored.size(); ++i) stored[i].ad_unit = std::to_string(i);
  CommonDataHandler::Instance().SetMonetezationAdsKibanaEvent(stored);
  dispatcher().Init();
  // The index of the oldest record still queued: 0, then 500, then 1000.
  size_t next = 0;
  for (size_t expected : {500u, 500u, 234u}) {
    auto batch = SentTo(kAdsRoute).back();
    std::vector<std::string> units = UnitsOf(*batch);
    ASSERT_EQ(units.size(), expected);
    EXPECT_EQ(units.front(), std::to_string(next));
    // The second batch, for example, must end with 500 + 500 - 1 = 999.
    EXPECT_EQ(units.back(), std::to_string(next + expected - 1));
    next += expected;
    size_t sentBefore = SentTo(kAdsRoute).size();
    Complete(batch, Accepted(expected));
    EXPECT_EQ(SentTo(kAdsRoute).size(), sentBefore) << "the next batch waits for the next trigger";
    // The queue shrinks to 734, then 234, then 0.
    EXPECT_EQ(StoredUnits().size(), stored.size() - next);
    // An answer does not start the next batch, so without this call the following round would read
    // the old request again.
    reporter().CheckMonetezationEventList();  // the next trigger
  }
  EXPECT_TRUE(StoredUnits().empty());
}

}  // namespace
