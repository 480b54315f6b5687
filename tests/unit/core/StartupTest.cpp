// The start-up of a launch as a player lives it: the first launch grants its balances once and
// leads to the character choice after two seconds of loading, a later launch to the main window
// with the offline offer allowed; and what a launch records about the installation.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "analytics/AttributionHelper.h"
#include "core/GameTimeManager.h"
#include "core/LoadingView.h"
#include "core/OfflineManager.h"
#include "core/RolesSelectView.h"
#include "platform/engine/Application.h"
#include "state/CommonDataHandler.h"
#include "unit/core/StartupFixture.h"

namespace {

using startuptest::MainViewProbe;

class StartupSequenceTest : public startuptest::StartupTest {
 protected:
  CommonDataHandler& data() { return CommonDataHandler::Instance(); }
  void ConfirmCharacter() {
    auto* roles = Window<RolesSelectView>(WindowID::RolesSelectView);
    ASSERT_NE(roles, nullptr);
    roles->SelectRole(true);
    roles->Confirm();
    Step();
  }
};

TEST_F(StartupSequenceTest, AFreshInstallationGrantsItsBalancesAndChoosesACharacterAfterTwoSeconds) {
  Launch();
  EXPECT_TRUE(data().HaveDistribute());
  EXPECT_TRUE(data().IsNewUser());
  EXPECT_EQ(data().OpenAppCount(), 1);
  EXPECT_EQ(OfflineManager::Instance().OfflineTime(), 0);
  EXPECT_EQ(data().FirstLoginTime(), testsupport::kTestEpochSeconds);
  EXPECT_EQ(data().InstallVersion(), engine::Application::version());
  EXPECT_GT(data().Diamond(), 0) << "the starting diamonds";
  ASSERT_TRUE(Shown(WindowID::LoadingView));
  // The first-launch attribution event is made before the SDK starts and must still be sent.
  std::ifstream records(DataDir() / "attribution.jsonl");
  std::string recordsText((std::istreambuf_iterator<char>(records)), std::istreambuf_iterator<char>());
  EXPECT_NE(recordsText.find("\"eventToken\":\"" + std::string(AttributionHelper::OPEN_APP_1()) + "\""),
            std::string::npos)
      << recordsText;

  Run(1.9);
  EXPECT_TRUE(Shown(WindowID::LoadingView));
  EXPECT_FALSE(Shown(WindowID::RolesSelectView));
  Run(0.2);
  EXPECT_TRUE(Shown(WindowID::RolesSelectView));
  EXPECT_FALSE(Shown(WindowID::LoadingView));
  EXPECT_FALSE(Shown(WindowID::MainView));
}

TEST_F(StartupSequenceTest, QuittingBeforeConfirmingShowsTheChoiceAgainWithoutGrantingTwice) {
  Launch();
  const int64_t diamonds = data().Diamond() + 7;
  data().SetDiamond(diamonds);  // spent or earned something: a second grant would overwrite it
  Run(2.5);
  QuitGame();

  Launch();
  EXPECT_EQ(data().Diamond(), diamonds);
  EXPECT_EQ(data().OpenAppCount(), 2);
  EXPECT_TRUE(data().IsNewUser());
  Run(2.1);
  EXPECT_TRUE(Shown(WindowID::RolesSelectView));
}

TEST_F(StartupSequenceTest, ALaterLaunchOpensTheMainWindowAllowingTheOfflineOffer) {
  Launch();
  Run(2.1);
  ConfirmCharacter();
  QuitGame();
  PassTime(3600);

  Launch();
  EXPECT_FALSE(data().IsNewUser());
  EXPECT_NEAR(OfflineManager::Instance().OfflineTime(), 3600, 1);
  Run(2.1);
  EXPECT_FALSE(Shown(WindowID::RolesSelectView));
  EXPECT_FALSE(Shown(WindowID::LoadingView));
  auto* main = Window<MainViewProbe>(WindowID::MainView);
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->skipOfflineFlags.size(), 1u);
  EXPECT_EQ(main->skipOfflineFlags[0], false);
}

TEST_F(StartupSequenceTest, AnOlderStoredVersionMarksAnUpgradeAndTheRunningVersionIsStored) {
  const std::string running = engine::ApplicationInfo::DefaultVersion();
  struct Case {
    std::string stored;
    bool upgrade;
  } cases[] = {{"0.0.1", true}, {running, false}, {"99.0.0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + c.stored);
    Launch();
    EXPECT_FALSE(data().IsUpgradeUser());
    data().SetInstallVersion(c.stored);
    QuitGame();
    Launch();
    EXPECT_EQ(data().IsUpgradeUser(), c.upgrade);
    EXPECT_EQ(data().InstallVersion(), running);
    data().SetIsUpgradeUser(false);  // the next case starts as a plain installation
    QuitGame();
  }
}

TEST_F(StartupSequenceTest, TheFirstLoginTimeIsWrittenOnlyWhileNotPositive) {
  Launch();
  EXPECT_EQ(data().FirstLoginTime(), testsupport::kTestEpochSeconds);
  QuitGame();
  PassTime(500);
  Launch();
  EXPECT_EQ(data().FirstLoginTime(), testsupport::kTestEpochSeconds);
  data().SetFirstLoginTime(-3);
  QuitGame();
  PassTime(500);
  Launch();
  EXPECT_EQ(data().FirstLoginTime(), GameTimeManager::Instance().CurrentUtcSeconds);
  EXPECT_GT(data().FirstLoginTime(), testsupport::kTestEpochSeconds + 999);
}

}  // namespace
