// The analytics wrapper: the SDK's start with the build's key, every event sent with its identity
// remembered once, checked events once per installation, new-user-only events held back for
// players who came by an upgrade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/EventStatsHelper.h"
#include "analytics/EventStatsName.h"
#include "config/CommonConfigLoader.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "state/CommonDataHandler.h"
#include "unit/analytics/AnalyticsFixture.h"

namespace {

using analyticstest::Calls;
using Strings = std::vector<std::string>;

// As the record file and the preferences both survive RestartGame, Sent() lists the events of all
// runs, while the stored identities show what the helper remembers.
class EventStatsHelperTest : public analyticstest::AnalyticsTest {
 protected:
  CommonDataHandler& data() { return CommonDataHandler::Instance(); }
  // "eventId key=value" (or "eventId [label]") of every event recorded on this data folder.
  Strings Sent() {
    Strings sent;
    for (const auto& record : Calls(sdk::AnalyticsSdk::RecordPath(), "event")) {
      std::string line = record["eventId"];
      if (record.contains("label")) line += " [" + record["label"].get<std::string>() + "]";
      // Events with a label may have no attributes, so an empty object stands in for them. It is
      // kept in a named variable because items() refers to the object it is called on, and a
      // temporary would be gone during the loop.
      nlohmann::json attributes = record.value("attributes", nlohmann::json::object());
      for (const auto& [key, value] : attributes.items()) line += " " + key + "=" + value.get<std::string>();
      sent.push_back(line);
    }
    return sent;
  }
};

TEST_F(EventStatsHelperTest, InitStartsTheSdkWithThePlatformsKeyAndTheBuildsChannel) {
  EventStatsHelper::Init();
  auto starts = Calls(sdk::AnalyticsSdk::RecordPath(), "start");
  ASSERT_EQ(starts.size(), 1u);
  const CommonConfig& config = CommonConfigLoader::Instance().configModel();
  // The test runs as Android, so the Android key is the one expected.
  EXPECT_EQ(starts[0]["appKey"], config.AnalyticsAndroidAppKey);
  EXPECT_EQ(starts[0]["channel"], config.AnalyticsChannel);
  EXPECT_FALSE(config.AnalyticsChannel.empty());
}

// An identity is the event name, key and value joined without a separator: Watch_Video_Total,
// action and play become Watch_Video_Totalactionplay. The second identical send is recorded by the
// SDK but adds no second identity, and the event with only a label leaves none.
TEST_F(EventStatsHelperTest, EveryEventIsSentAndItsIdentityRememberedOnce) {
  EventStatsHelper::Init();
  EventStatsHelper::OnEvent(EventStatsName::Watch_Video_Total, "action", "play");
  EventStatsHelper::OnEvent(EventStatsName::Watch_Video_Total, "action", "play");
  EventStatsHelper::OnEvent(EventStatsName::Watch_Video_Total, "action", "tryplay");
  EventStatsHelper::OnEvent("Open_Settings", "from_menu");
  EXPECT_EQ(Sent(), (Strings{"Watch_Video_Total action=play", "Watch_Video_Total action=play",
                             "Watch_Video_Total action=tryplay", "Open_Settings [from_menu]"}));
  const Strings identities{"Watch_Video_Totalactionplay", "Watch_Video_Totalactiontryplay"};
  EXPECT_EQ(data().UmengEventNameList(), identities);
  // The list in memory and the stored one must agree, as checks use the first and a later run
  // starts from the second.
  EXPECT_EQ(EventStatsHelper::checkStatsEventNameList(), identities);
}

TEST_F(EventStatsHelperTest, CheckedEventsGoOutOncePerInstallationAcrossRestarts) {
  EventStatsHelper::Init();
  // The last argument turns on the check against remembered identities, so the repeat on the next
  // line is dropped.
  EventStatsHelper::OnEvent(EventStatsName::Trainer_Level, "action", "man_1_3", true);
  EventStatsHelper::OnEvent(EventStatsName::Trainer_Level, "action", "man_1_3", true);
  EXPECT_EQ(Sent(), Strings{"Trainer_Level action=man_1_3"});

  RestartGame();
  EventStatsHelper::Init();
  // The identity comes from the saved preferences, as nothing has been sent in this run yet.
  EXPECT_TRUE(EventStatsHelper::IsContainRepeatStatsEvent("Trainer_Levelactionman_1_3"));
  EventStatsHelper::OnEvent(EventStatsName::Trainer_Level, "action", "man_1_3", true);
  EventStatsHelper::OnEvent(EventStatsName::Trainer_Level, "action", "man_1_4", true);
  // Unchecked, so it goes out although its identity is known, and the stored list stays at two
  // entries.
  EventStatsHelper::OnEvent(EventStatsName::Trainer_Level, "action", "man_1_3", false);
  EXPECT_EQ(Sent(),
            (Strings{"Trainer_Level action=man_1_3", "Trainer_Level action=man_1_4", "Trainer_Level action=man_1_3"}))
      << "only checked sends are held back";
  EXPECT_EQ(data().UmengEventNameList(), (Strings{"Trainer_Levelactionman_1_3", "Trainer_Levelactionman_1_4"}));
}

TEST_F(EventStatsHelperTest, NewUserOnlyEventsAreHeldBackForUpgradeUsers) {
  EventStatsHelper::Init();
  data().SetIsUpgradeUser(true);
  // The fourth argument is the repeat check, here off, and the fifth limits the event to new
  // users. Only the second rule can hold this event back.
  EventStatsHelper::OnEvent("First_Session", "action", "show", false, true);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(data().UmengEventNameList().empty()) << "what was not sent is not remembered";
  // The same upgrade user still sends events that are not limited to new users.
  EventStatsHelper::OnEvent("First_Session", "action", "other", false, false);
  data().SetIsUpgradeUser(false);
  EventStatsHelper::OnEvent("First_Session", "action", "show", false, true);
  EXPECT_EQ(Sent(), (Strings{"First_Session action=other", "First_Session action=show"}));
}

TEST_F(EventStatsHelperTest, AnEventBeforeInitKeepsTheStoredIdentities) {
  // Written straight to the stored data, as if left by an earlier run, with the helper not yet
  // initialised.
  data().SetUmengEventNameList({"Trainer_Levelactionman_1_1"});
  EventStatsHelper::OnEvent(EventStatsName::Offline_Reward, "action", "show");  // dropped by the unstarted SDK
  // The new identity is added after the stored one. If the helper started from an empty list here,
  // saving it would wipe out the earlier identities and checked events would go out a second time.
  EXPECT_EQ(data().UmengEventNameList(), (Strings{"Trainer_Levelactionman_1_1", "Offline_Rewardactionshow"}));
}

}  // namespace
