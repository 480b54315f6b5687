// The server clock against the game clock: the query, the time-cheat margin at its edges, the
// offline window asked for only on request, and replies that change nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "config/AutoCsvReaderManager.h"
#include "core/GameTimeManager.h"
#include "net/Client.h"
#include "state/CommonDataHandler.h"
#include "state/UserBasicInfo.h"
#include "unit/net/FakeTransport.h"

namespace {

// Asks for the server time through Client, answers from the scripted transport and records what
// the timestamp listener hears. Answer() does both halves in one call, so timeCheat and
// offlineViews are settled when it returns. The listener's lambdas capture the fixture, which is
// why the destructor replaces the listener before the fixture goes away.
class TimestampClientTest : public FakeNetworkTest {
 protected:
  TimestampClientTest() {
    Client::SetTimestampListener(
        {.setTimeCheat = [this](bool cheat) { timeCheat = cheat; }, .showOfflineView = [this] { ++offlineViews; }});
  }
  ~TimestampClientTest() override { Client::SetTimestampListener({}); }

  // Asks and answers with the server at `serverSeconds` (the body as given when it is text).
  void Answer(const std::string& body, bool isShowNow = false) {
    Client::TimestampClient(isShowNow);
    transport->CompleteLast(FakeTransport::Reply(200, body));
  }
  // ServerAt(5) gives {"data":{"timestamp":5,"timestamp_milli":5000}}.
  static std::string ServerAt(int64_t seconds) {
    return R"({"data":{"timestamp":)" + std::to_string(seconds) + R"(,"timestamp_milli":)" +
           std::to_string(seconds * 1000) + "}}";
  }

  // Empty means that the listener was not called, which a plain bool could not tell apart from a
  // call with false.
  std::optional<bool> timeCheat;
  int offlineViews = 0;
};

TEST_F(TimestampClientTest, TheQueryGoesToTheServerDomainWithoutTheSessionToken) {
  // A token is stored first, so the missing Authorization header below shows that it was left out
  // and not merely unset.
  CommonDataHandler::Instance().SetSessinToken("secret-token");
  Client::TimestampClient(false);
  ASSERT_EQ(transport->requests.size(), 1u);
  const auto& sent = *transport->requests[0];
  UserBasicInfo& info = UserBasicInfo::Instance();
  EXPECT_TRUE(sent.request.url.starts_with("http://"));
  EXPECT_TRUE(sent.request.url.ends_with("/qb_auth/timestamp?app_id=" + info.GetAppId() +
                                         "&app_pkg=" + info.GetAppPkg() + "&country=" + info.GetCountry()))
      << sent.request.url;
  EXPECT_EQ(sent.request.method, http::HttpMethod::Get);
  EXPECT_EQ(sent.Header("Authorization"), "");
}

TEST_F(TimestampClientTest, TheTimeCheatFlagFollowsTheMarginOfTheBaseConfiguration) {
  AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative().offline_interval_time = 1;
  const int64_t now = GameTimeManager::Instance().CurrentUtcSeconds;
  // With a margin of 1, a server one second behind the game clock already counts as cheating,
  // since the edge is included. A difference of 0 does not, nor does a server 5 seconds ahead.
  struct Case {
    int64_t server;
    bool cheat;
  } cases[] = {{now - 1, true}, {now, false}, {now + 5, false}, {now - 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server - now);
    // Two neighbouring cases both expect false, so without the reset a missing call could pass on
    // the earlier value.
    timeCheat.reset();
    Answer(ServerAt(c.server));
    EXPECT_EQ(timeCheat, c.cheat);
  }
  EXPECT_EQ(offlineViews, 0);
  // The same edge without a request: 301 is a full margin of 1 past 300 and counts, while 300
  // against 300 does not.
  EXPECT_TRUE(Client::IsTimeCheat(301, 1, 300));
  EXPECT_FALSE(Client::IsTimeCheat(300, 1, 300));
}

TEST_F(TimestampClientTest, OnlyAShowNowRequestOpensTheOfflineWindow) {
  const int64_t now = GameTimeManager::Instance().CurrentUtcSeconds;
  Answer(ServerAt(now), true);
  EXPECT_EQ(offlineViews, 1);
  EXPECT_EQ(timeCheat, false);
}

TEST_F(TimestampClientTest, RepliesWithoutATimeAndFailuresChangeNothing) {
  for (const char* body : {"", "{}", "not json", R"({"data":null})"}) {
    SCOPED_TRACE(body);
    // The window is requested each time, so a count of zero at the end shows that the bad reply
    // held it back.
    Answer(body, true);
  }
  Client::TimestampClient(true);
  transport->CompleteLast(FakeTransport::Refused());
  EXPECT_FALSE(timeCheat.has_value());
  EXPECT_EQ(offlineViews, 0);
}

}  // namespace
