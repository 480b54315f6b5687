/*
 * Checks how the window manager places, stacks, hides and closes windows in the fixture's scene.
 * The tests show windows by id, then read back panel depths and sorting orders, the shown list,
 * the loaded script or what a simulated click reaches. Depth depends on what is already active in
 * a window's layer, so the order of show and hide calls is part of what is tested. Creation and
 * reset counts are static fields of the test window, which the fixture clears before a test
 * starts.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/gui/BoxCollider.h"
#include "ui/UICenterMasterManager.h"
#include "unit/ui/WindowManagerFixture.h"

namespace {

using uitest::ManagerTestWindow;
using uitest::WindowManagerTest;

TEST_F(WindowManagerTest, StartMakesTheThreeLayerRootsUnderTheUiRootAndTakesEveryWindowInControl) {
  ASSERT_EQ(UICenterMasterManager::Instance(), manager);
  for (const char* name : {"UIFixedWidowRoot", "UIPopUpWindowRoot", "UINormalWindowRoot"}) {
    engine::GameObject* layer = uiRoot->FindChild(name);
    ASSERT_NE(layer, nullptr) << name;
  }
  EXPECT_EQ(manager->GetTargetRoot(UIWindowType::Fixed), uiRoot->FindChild("UIFixedWidowRoot"));
  // No layer root belongs to the value 7, so the lookup falls back to the UI root itself instead
  // of null.
  EXPECT_EQ(manager->GetTargetRoot(static_cast<UIWindowType>(7)), uiRoot);
  EXPECT_TRUE(manager->IsWindowInControl(WindowID::AnswerView));
  EXPECT_FALSE(manager->IsWindowInControl(WindowID::Invaild));
}

// One row of the depth table: what is in the layer before the showing, and the lowest depth and
// sorting order the window must then have.
struct DepthCase {
  const char* name;
  WindowID id;
  bool showAgainAfterHide;    // measured at a second showing, the layer empty meanwhile
  int otherDepth, otherSort;  // a panel already active in the layer; -1 for none
  int expectDepth, expectSort;
};

class DepthTable : public WindowManagerTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(DepthTable, WindowStartsAboveTheActivePanelsOfItsLayer) {
  const DepthCase& c = GetParam();
  if (c.otherDepth >= 0) {
    // The other panel must sit in the window's own layer to count. Only SettingView is sent to the
    // pop-up layer here, so a row that puts a panel beside a fixed window needs a case of its own.
    UIWindowType layer = c.id == WindowID::SettingView ? UIWindowType::PopUp : UIWindowType::Normal;
    engine::GameObject* other = engine::GameObject::Create("Other", manager->GetTargetRoot(layer));
    auto* panel = other->AddComponent<gui::Panel>();
    panel->SetDepth(c.otherDepth);
    panel->SetSortingOrder(c.otherSort);
  }
  manager->ShowWindow(c.id, std::nullopt);
  if (c.showAgainAfterHide) {
    manager->HideWindow(c.id, nullptr);
    manager->ShowWindow(c.id, std::nullopt);
  }
  UIWindowBase* window = manager->GetGameWindowScript(c.id);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->MinDepth(), c.expectDepth);
  EXPECT_EQ(window->MinSortOrder(), c.expectSort);
  // The window's reported minimum and the order on its panel are read separately, so a number that
  // was worked out but not applied to the panel fails here.
  auto* lowest = window->gameObject()->GetComponentsInChildren<gui::Panel>(true).front();
  EXPECT_EQ(lowest->sortingOrder(), c.expectSort);
}

// Against an active panel the window starts one depth and 20 sorting steps higher: 7 and 30 give 8
// and 50, 200 and 300 give 201 and 320. On a first showing MainView's own panels count too: its
// High panel is at 3, so it starts at 4. The row's name becomes part of the test's name, so it
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Layers, DepthTable,
    ::testing::Values(DepthCase{"NormalShownAgainIntoEmptyLayer", WindowID::ShopView, true, -1, -1, 2, 19},
                      DepthCase{"FixedShownAgainIntoEmptyLayer", WindowID::GuideView, true, -1, -1, 100, 100},
                      DepthCase{"PopUpShownAgainIntoEmptyLayer", WindowID::SettingView, true, -1, -1, 150, 150},
                      DepthCase{"NormalFirstShowCountsItsOwnPanels", WindowID::MainView, false, -1, -1, 4, 20},
                      DepthCase{"NormalAboveDepthSeven", WindowID::MainView, false, 7, 30, 8, 50},
                      DepthCase{"PopUpAboveHigherPanels", WindowID::SettingView, false, 200, 300, 201, 320}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowManagerTest, PanelsOfALoadedWindowAreRenumberedInTheirOldDepthOrder) {
  // The panel at 7 makes 8 the next depth. Low and High then take consecutive numbers, so the gap
  // between 1 and 3 closes while their order stays.
  engine::GameObject* other = engine::GameObject::Create("Other", manager->GetTargetRoot(UIWindowType::Normal));
  other->AddComponent<gui::Panel>()->SetDepth(7);

  manager->ShowWindow(WindowID::MainView, std::nullopt);

  EXPECT_EQ(PanelDepth(Part(WindowID::MainView, "Low")), 8);   // was 1
  EXPECT_EQ(PanelDepth(Part(WindowID::MainView, "High")), 9);  // was 3
}

TEST_F(WindowManagerTest, EveryShowingLiftsAWindowAboveTheWindowsShownSinceItsLast) {
  manager->ShowWindow(WindowID::ShopView, std::nullopt);
  const int first = Window(WindowID::ShopView)->MinDepth();
  manager->ShowWindow(WindowID::MainView, std::nullopt);
  manager->HideWindow(WindowID::ShopView, nullptr);
  manager->ShowWindow(WindowID::ShopView, std::nullopt);

  EXPECT_GT(Window(WindowID::ShopView)->MinDepth(), Window(WindowID::MainView)->MinDepth());
  EXPECT_GT(Window(WindowID::ShopView)->MinDepth(), first);
}

TEST_F(WindowManagerTest, MoveToTopRenumbersFromAtLeastOneHundredFiftyAndKeepsSortingOrders) {
  manager->ShowWindow(WindowID::MainView, std::nullopt);
  UIWindowBase* window = Window(WindowID::MainView);
  const int sort = window->MinSortOrder();

  // MainView alone in its layer starts at 4, below the floor of 150, so the floor wins and Low and
  // High get 150 and 151.
  UICenterMasterManager::AdjustTargetWindowDepthToTop(window);

  EXPECT_EQ(window->MinDepth(), 150);
  EXPECT_EQ(PanelDepth(Part(WindowID::MainView, "Low")), 150);
  EXPECT_EQ(PanelDepth(Part(WindowID::MainView, "High")), 151);
  EXPECT_EQ(window->MinSortOrder(), sort);
}

TEST_F(WindowManagerTest, ColliderBackgroundOfAPopUpBlocksAClickOnAButtonBelow) {
  manager->ShowWindow(WindowID::MainView, std::nullopt);
  engine::GameObject* play = Part(WindowID::MainView, "_PlayBtn");
  // Proves the button can be clicked before the pop-up is there, so the later miss must come from
  // the pop-up.
  ASSERT_TRUE(gui::Pointer::ClickObject(*play).hitTarget);

  manager->ShowWindow(WindowID::SettingView, std::nullopt);
  gui::ClickResult blocked = gui::Pointer::ClickObject(*play);

  EXPECT_FALSE(blocked.hitTarget);
  ASSERT_TRUE(blocked.reached);
  EXPECT_EQ(blocked.reached->gameObject()->Name(), "WindowColliderBg(Cool)");
  EXPECT_EQ(blocked.reached->gameObject()->Parent()->Name(), "WindowBg");
  // The window's own buttons stay reachable above its background.
  EXPECT_TRUE(gui::Pointer::ClickObject(*Part(WindowID::SettingView, "_CloseBtn")).hitTarget);

  manager->CloseWindow(WindowID::SettingView);
  harness.Step();
  EXPECT_TRUE(gui::Pointer::ClickObject(*play).hitTarget);
}

TEST_F(WindowManagerTest, BackgroundIsAddedOnceHoweverOftenTheWindowIsShown) {
  manager->ShowWindow(WindowID::SettingView, std::nullopt);
  manager->HideWindow(WindowID::SettingView, nullptr);
  manager->ShowWindow(WindowID::SettingView, std::nullopt);

  int backgrounds = 0;
  // A match adds 1, as the comparison's bool converts to int. A background added at each showing
  // would make the count 2.
  for (auto* collider : manager->GetGameWindow(WindowID::SettingView)->GetComponentsInChildren<gui::BoxCollider>(true))
    backgrounds += collider->gameObject()->Name() == "WindowColliderBg(Cool)";
  EXPECT_EQ(backgrounds, 1);
}

TEST_F(WindowManagerTest, MissingTemplateLogsAndRegistersNothing) {
  engine::LogCapture log;
  manager->ShowWindow(WindowID::LoadingView, std::nullopt);

  EXPECT_TRUE(log.Contains("[window instance is null.]LoadingView"));
  EXPECT_FALSE(manager->HasShowWindow(WindowID::LoadingView));
  EXPECT_TRUE(manager->AllWindows().empty());
}

TEST_F(WindowManagerTest, TemplateCarryingAnotherIdIsNotRegistered) {
  manager->ShowWindow(WindowID::AnswerView, std::nullopt);

  EXPECT_FALSE(manager->HasShowWindow(WindowID::AnswerView));
  EXPECT_EQ(manager->GetGameWindowScript(WindowID::AnswerView), nullptr);
  // The template carries MainView's id, so this checks that the window isn't listed under that id
  // either.
  EXPECT_FALSE(manager->HasShowWindow(WindowID::MainView));
}

TEST_F(WindowManagerTest, HideKeepsTheInstanceAndResetsOnlyWhenAsked) {
  manager->ShowWindow(WindowID::ShopView, std::nullopt);
  UIWindowBase* first = Window(WindowID::ShopView);
  manager->HideWindow(WindowID::ShopView, nullptr);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  manager->CloseWindow(WindowID::ShopView);  // not shown: ignored, stays loaded

  manager->ShowWindow(WindowID::ShopView, std::nullopt);
  EXPECT_EQ(Window(WindowID::ShopView), first);
  // Two showings have made a single reset. The forced showing below adds the second while the
  // creation count stays at 1.
  EXPECT_EQ(ManagerTestWindow::resets, 1);

  manager->HideWindow(WindowID::ShopView, nullptr);
  manager->ShowWindow(WindowID::ShopView, ShowWindowData{.forceResetWindow = true});
  EXPECT_EQ(ManagerTestWindow::created, 1);
  EXPECT_EQ(ManagerTestWindow::resets, 2);
}

TEST_F(WindowManagerTest, HideCallbackRunsWhileTheWindowIsStillListedAsShown) {
  manager->ShowWindow(WindowID::ShopView, std::nullopt);
  // Starts false, so a callback that isn't run fails the test just like one run after the window
  // has left the list.
  bool shownDuringCallback = false;
  manager->HideWindow(WindowID::ShopView, [&] { shownDuringCallback = manager->HasShowWindow(WindowID::ShopView); });

  EXPECT_TRUE(shownDuringCallback);
  EXPECT_FALSE(manager->HasShowWindow(WindowID::ShopView));

  bool called = false;
  manager->HideWindow(WindowID::ShopView, [&] { called = true; });  // not shown: no callback
  EXPECT_FALSE(called);
}

}  // namespace
