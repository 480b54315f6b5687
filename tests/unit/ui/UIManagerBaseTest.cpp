/*
 * Checks back navigation: showing a navigating window records the windows it covers, and going
 * back drops that record, hides the navigating window and shows the recorded ones again. The tests
 * set a window's modes first, then show, hide or close windows and read the manager's shown list
 * and record count. Being shown and being loaded are checked apart, since a hidden window stays
 * loaded.
 */
#include <gtest/gtest.h>

#include "ui/GameUIUtils.h"
#include "ui/UIManagerBase.h"
#include "unit/ui/WindowManagerFixture.h"

namespace {

using uitest::ManagerTestWindow;

// Back navigation: idle in the game (no window navigates), so the modes are set per test.
class BackNavigationTest : public uitest::WindowManagerTest {
 protected:
  // Call it before the window's first showing: the test window reads its modes from this map when
  // it is created, so a later entry wouldn't reach a loaded instance. The fixture clears the map
  // before the next test.
  static void Navigating(WindowID id, UIWindowShowMode showMode) {
    ManagerTestWindow::modes[id] =
        WindowCoreData{.showMode = showMode, .navigationMode = UIWindowNavigationMode::NormalNavigation};
  }
  bool Active(WindowID id) const { return manager->GetGameWindow(id)->activeSelf(); }
};

TEST_F(BackNavigationTest, WithTheGamesDefaultsNothingIsRecordedAndGoingBackDoesNothing) {
  GameUIUtils::ToShowWindow(WindowID::MainView);
  GameUIUtils::ToShowWindow(WindowID::ShopView);

  EXPECT_EQ(manager->BackSequenceCount(), 0u);
  EXPECT_FALSE(manager->PopNavigationWindow());
  EXPECT_TRUE(manager->HasShowWindow(WindowID::MainView));
  EXPECT_TRUE(manager->HasShowWindow(WindowID::ShopView));
  EXPECT_EQ(manager->CurNavigationWindow(), nullptr);
}

TEST_F(BackNavigationTest, NavigatingWindowHidesTheWindowsBelowAndClosingItRestoresThem) {
  Navigating(WindowID::SettingView, UIWindowShowMode::HideOtherWindow);
  GameUIUtils::ToShowWindow(WindowID::MainView);
  GameUIUtils::ToShowWindow(WindowID::ShopView);
  GameUIUtils::ToShowWindow(WindowID::GuideView);  // fixed: never covered

  GameUIUtils::ToShowWindow(WindowID::SettingView);

  EXPECT_FALSE(manager->HasShowWindow(WindowID::MainView));
  EXPECT_FALSE(manager->HasShowWindow(WindowID::ShopView));
  EXPECT_FALSE(Active(WindowID::MainView));
  EXPECT_TRUE(manager->HasShowWindow(WindowID::GuideView));
  // Two windows were hidden but one record holds them both, so a single step back restores both.
  EXPECT_EQ(manager->BackSequenceCount(), 1u);
  EXPECT_EQ(manager->CurNavigationWindow(), manager->GetGameWindowScript(WindowID::SettingView));

  // Closing the current navigating window takes the back route, which is why the covered windows
  // return without the test showing them.
  GameUIUtils::CloseWindow(WindowID::SettingView);

  EXPECT_TRUE(manager->HasShowWindow(WindowID::MainView));
  EXPECT_TRUE(manager->HasShowWindow(WindowID::ShopView));
  EXPECT_TRUE(Active(WindowID::MainView));
  EXPECT_TRUE(Active(WindowID::ShopView));
  EXPECT_FALSE(manager->HasShowWindow(WindowID::SettingView));
  // Going back hides the navigating window rather than destroying it.
  EXPECT_NE(manager->GetGameWindowScript(WindowID::SettingView), nullptr);
  EXPECT_EQ(manager->BackSequenceCount(), 0u);
}

TEST_F(BackNavigationTest, NavigatingWindowThatHidesNothingStillRecordsWhatItCovers) {
  Navigating(WindowID::SettingView, UIWindowShowMode::DoNothing);
  GameUIUtils::ToShowWindow(WindowID::MainView);
  GameUIUtils::ToShowWindow(WindowID::SettingView);

  EXPECT_TRUE(manager->HasShowWindow(WindowID::MainView));
  EXPECT_EQ(manager->BackSequenceCount(), 1u);
  EXPECT_EQ(manager->GetCurrentShownWindow(), WindowID::SettingView);
}

TEST_F(BackNavigationTest, BackKeyHookThatAnswersTrueKeepsTheWindowsAsTheyAre) {
  Navigating(WindowID::SettingView, UIWindowShowMode::HideOtherWindow);
  GameUIUtils::ToShowWindow(WindowID::MainView);
  GameUIUtils::ToShowWindow(WindowID::SettingView);
  // The hook goes on the instance, so the window must be shown first. Answering true claims the
  // back key: the pop returns false and the record stays.
  manager->GetGameWindowScript(WindowID::SettingView)->RegisterReturnLogic([] { return true; });

  EXPECT_FALSE(manager->PopNavigationWindow());
  EXPECT_TRUE(manager->HasShowWindow(WindowID::SettingView));
  EXPECT_FALSE(manager->HasShowWindow(WindowID::MainView));
  EXPECT_EQ(manager->BackSequenceCount(), 1u);
}

TEST_F(BackNavigationTest, ForceClearBackSeqDataEmptiesTheStackEvenForANonNavigatingWindow) {
  Navigating(WindowID::SettingView, UIWindowShowMode::DoNothing);
  GameUIUtils::ToShowWindow(WindowID::MainView);
  GameUIUtils::ToShowWindow(WindowID::SettingView);
  ASSERT_EQ(manager->BackSequenceCount(), 1u);

  // ShopView has no modes set and so doesn't navigate, yet the flag in its show data takes the
  // count from 1 to 0.
  manager->ShowWindow(WindowID::ShopView, ShowWindowData{.forceClearBackSeqData = true});

  EXPECT_EQ(manager->BackSequenceCount(), 0u);
}

TEST_F(BackNavigationTest, AWindowClosedAfterItsRecordIsSkippedWhenGoingBack) {
  Navigating(WindowID::SettingView, UIWindowShowMode::DoNothing);
  GameUIUtils::ToShowWindow(WindowID::MainView);
  GameUIUtils::ToShowWindow(WindowID::ShopView);
  GameUIUtils::ToShowWindow(WindowID::SettingView);
  // Both windows are in SettingView's record. Closing destroys MainView, while hiding leaves
  // ShopView loaded, so going back can show ShopView again and must pass over MainView.
  GameUIUtils::CloseWindow(WindowID::MainView);
  GameUIUtils::HideWindow(WindowID::ShopView);

  GameUIUtils::CloseWindow(WindowID::SettingView);

  EXPECT_FALSE(manager->HasShowWindow(WindowID::MainView));
  EXPECT_EQ(manager->GetGameWindowScript(WindowID::MainView), nullptr);
  EXPECT_TRUE(manager->HasShowWindow(WindowID::ShopView));
  EXPECT_EQ(manager->BackSequenceCount(), 0u);
}

}  // namespace
