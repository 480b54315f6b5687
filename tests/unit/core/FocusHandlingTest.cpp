// What focus changes and quitting do: the launch's own focus gain is not a return, a real
// return reports activity, recomputes the time away and asks the server clock (whose answer
// may open the offline window); leaving and quitting store the offline stamp on disk at once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/GameTimeManager.h"
#include "core/OfflineManager.h"
#include "core/RolesSelectView.h"
#include "state/CommonDataHandler.h"
#include "ui/MessageManager.h"
#include "unit/core/StartupFixture.h"

namespace {

// Plays launches, absences and quits against a fake server, and follows them to the time away, the
// time requests and the windows asked for. A request stays open until the test answers it, so the
// test picks both the moment and the clock the server reports. The shared launch helper leaves the
// start-up's own time request open, and later requests are counted from that one. The closing
// tests look at what was stored, in the prefs file or through a second launch.
constexpr const char* kTimestamp = "/qb_auth/timestamp";

class FocusHandlingTest : public startuptest::StartupTest {
 protected:
  // A launch past the loading and the character choice, on the main window.
  void LaunchToMainWindow() {
    Launch();
    Run(2.1);
    // The character choice is confirmed only if its window is up.
    if (auto* roles = Window<RolesSelectView>(WindowID::RolesSelectView)) {
      roles->SelectRole(false);
      roles->Confirm();
      Step();
    }
    // Registered last, so windows shown during start-up and the character choice are not recorded.
    MessageManager::Instance().RegisterMessage(MessageName::OnWindowShow,
                                               MessageDelegate::FromCallable([this](const MessageBody& body) {
                                                 windowsAsked.push_back(body.ParamAs<WindowID>(0));
                                               }));
  }
  void AnswerTime(FakeTransport::Sent* request, int64_t serverSeconds) {
    CompleteRequest(
        request, FakeTransport::Reply(200, R"({"data":{"timestamp":)" + std::to_string(serverSeconds) +
                                               R"(,"timestamp_milli":)" + std::to_string(serverSeconds * 1000) + "}}"));
  }
  GameManager& manager() { return *engine().FindObjectsOfType<GameManager>().front(); }
  // Returns an empty string if the file can't be opened.
  std::string PrefsFile() const {
    std::ifstream in(DataDir() / "prefs.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static int64_t Now() { return GameTimeManager::Instance().CurrentUtcSeconds; }

  std::vector<WindowID> windowsAsked;
};

TEST_F(FocusHandlingTest, TheLaunchFocusIsNoReturnButTheFirstRealReturnIs) {
  LaunchToMainWindow();
  EXPECT_EQ(manager().isGameActive(), 1);
  ASSERT_EQ(Requests(kTimestamp).size(), 1u) << "only the start-up's own request";

  LeaveFor(1800);
  EXPECT_EQ(manager().isGameActive(), 3);
  EXPECT_NEAR(OfflineManager::Instance().OfflineTime(), 1800, 1);  // whole seconds at both ends
  ASSERT_EQ(Requests(kTimestamp).size(), 2u);

  // The newest request belongs to the return; the start-up's is still open. A server time equal to
  // the device's raises no cheat flag, so the offline window is asked for.
  AnswerTime(Requests(kTimestamp).back(), Now());
  EXPECT_FALSE(OfflineManager::Instance().IsTimeCheat());
  EXPECT_EQ(windowsAsked, std::vector<WindowID>{WindowID::OfflineView});
}

TEST_F(FocusHandlingTest, TheStartUpsServerTimeSetsTheCheatFlagWithoutOpeningAWindow) {
  LaunchToMainWindow();
  // The server is put an hour behind the device clock.
  AnswerTime(Requests(kTimestamp).front(), Now() - 3600);
  EXPECT_TRUE(OfflineManager::Instance().IsTimeCheat());
  EXPECT_TRUE(windowsAsked.empty());
}

TEST_F(FocusHandlingTest, AFailedServerTimeOnReturnOpensNothing) {
  LaunchToMainWindow();
  LeaveFor(1800);
  CompleteRequest(Requests(kTimestamp).back(), FakeTransport::Refused());
  EXPECT_TRUE(windowsAsked.empty());
}

TEST_F(FocusHandlingTest, InTheEditorAReturnDoesNothingMore) {
  // Set before the launch, so that start-up already sees the editor. The focus count still reaches
  // 3, but no second time request goes out.
  platform = engine::RuntimePlatform::Editor;
  LaunchToMainWindow();
  LeaveFor(1800);
  EXPECT_EQ(manager().isGameActive(), 3);
  EXPECT_EQ(Requests(kTimestamp).size(), 1u);
}

TEST_F(FocusHandlingTest, LosingFocusStoresTheOfflineStampOnDiskAtOnce) {
  LaunchToMainWindow();
  // Longer than the 20-second save window, so writes put off during the launch have had time to
  // reach the file before it is read.
  Run(30);
  const std::string before = PrefsFile();
  const int64_t leftAt = Now();
  engine().SetFocus(false);
  EXPECT_EQ(CommonDataHandler::Instance().OfflineStamp(), leftAt);
  EXPECT_NE(PrefsFile(), before) << "the stamp is flushed, not left for the 20-second window";
  engine().SetFocus(true);
}

TEST_F(FocusHandlingTest, QuittingStoresTheStampThatTheNextLaunchCountsFrom) {
  LaunchToMainWindow();
  // These ten seconds tell the two starting points apart: counting from the launch would give
  // about 910, outside the tolerance of 1.
  Run(10);
  QuitGame();
  PassTime(900);
  Launch();
  EXPECT_NEAR(OfflineManager::Instance().OfflineTime(), 900, 1);
}

}  // namespace
