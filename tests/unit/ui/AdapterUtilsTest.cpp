// Screens of other shapes than the reference: the adaptation factors, the scroll list that grows
// on tall screens only, and the full-screen widget that always covers the screen.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/gui/DragArea.h"
#include "platform/gui/Panel.h"
#include "platform/gui/ScrollView.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/Widget.h"
#include "support/EngineFixture.h"
#include "ui/AdapterUtils.h"
#include "ui/ScreenAdpater.h"

namespace {

// One simulated screen and the results expected on it. revertScale is the reference
// height-to-width ratio divided by the screen's own: 1.778 / 2.167 = 0.82 on the tall screen,
// 1.778 / 1.333 = 1.33 on the wide one.
struct ScreenCase {
  const char* name;
  int width, height;
  bool adaptToWidth;
  float revertScale;
  float addHeight;   // also how much a scroll list's clip grows (0: untouched)
  int adaptedWidth;  // a 1080 × 1920 full-screen widget after ScreenAdpater
  int adaptedHeight;
};

// The order matters, because several tests pick the tall screen as kScreens[1]. Its 420 is 2340 -
// 1920. On the wide screen the widget keeps its height of 1920 and widens to 1080 * 1.333 = 1440.
const ScreenCase kScreens[] = {
    {"reference", 1080, 1920, false, 1.0f, 0, 1080, 1920},
    {"tall", 1080, 2340, false, 1920.0f / 1080 / (2340.0f / 1080), 420, 1080, 2340},
    {"wide", 1536, 2048, true, 1920.0f / 1080 / (2048.0f / 1536), 0, 1440, 1920},
};

// The caller has to hold the result for as long as it uses engine objects. In the loops it is
// local to the body, so one screen's engine is gone before the next is built.
std::unique_ptr<testsupport::EngineHarness> EngineOn(const ScreenCase& screen) {
  engine::EngineSettings settings;
  settings.app.screen = {screen.width, screen.height, 60};
  return std::make_unique<testsupport::EngineHarness>(std::move(settings));
}

// A shop-like list: a clipped panel with its scroll view, a drag area and a background.
struct ScrollList {
  // Needs a live harness, so it is declared after one. Offsets and sizes differ from one another,
  // so a value applied to the wrong axis or object shows up in the checks.
  ScrollList() {
    engine::GameObject* window = engine::GameObject::Create("Window");
    engine::GameObject* list = engine::GameObject::Create("List", window);
    list->SetLocalPosition({30, 0, 0});
    panel = list->AddComponent<gui::Panel>();
    panel->SetBaseClipRegion({0, 100}, {1000, 1200});
    panel->SetClipOffset({5, 10});
    view = list->AddComponent<gui::ScrollView>();
    engine::GameObject* drag = engine::GameObject::Create("DragArea", window);
    drag->SetLocalPosition({0, 50, 0});
    dragWidget = drag->AddComponent<gui::Widget>();
    dragWidget->SetDimensions(1000, 1200);
    dragArea = drag->AddComponent<gui::DragArea>();
    background = engine::GameObject::Create("Bg", window)->AddComponent<gui::Widget>();
    background->SetDimensions(1040, 1300);
  }
  // Plain pointers to components attached to engine objects; nothing here deletes them.
  gui::Panel* panel;
  gui::ScrollView* view;
  gui::Widget* dragWidget;
  gui::DragArea* dragArea;
  gui::Widget* background;
};

TEST(AdapterUtilsTest, FactorsFollowTheScreenShape) {
  for (const ScreenCase& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    auto harness = EngineOn(screen);
    EXPECT_EQ(AdapterUtils::IsAdaptToWidth(), screen.adaptToWidth);
    EXPECT_FLOAT_EQ(AdapterUtils::GetRevertScaleValue(), screen.revertScale);
    // The added height is compared only where the screen does not adapt to width. The wide case's
    // 0 describes the list's growth, not what GetAddHight returns there.
    if (!screen.adaptToWidth) {
      EXPECT_NEAR(AdapterUtils::GetAddHight(), screen.addHeight, 0.01);
    }
  }
}

TEST(AdapterUtilsTest, ScrollListGrowsOnlyOnTallScreens) {
  for (const ScreenCase& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    auto harness = EngineOn(screen);
    ScrollList list;
    // The last argument is the reset-offset choice that the next two tests tell apart; clip size,
    // drag size and clip offset are checked here with it on.
    AdapterUtils::AdaptScrollView(*list.view, *list.dragArea, true);
    EXPECT_NEAR(list.panel->baseClipRegion().Height(), 1200 + screen.addHeight, 0.01);
    EXPECT_NEAR(list.panel->baseClipRegion().Center().y, 100, 0.01);  // grows around its centre
    EXPECT_EQ(list.dragWidget->height(), static_cast<int>(1200 + screen.addHeight));
    // The clip offset drops by half of the growth: on the tall screen 10 - 420 / 2 = -200, and
    // elsewhere it stays at 10.
    EXPECT_NEAR(list.panel->clipOffset().y, 10 - screen.addHeight / 2, 0.01);
  }
}

// With the reset on, the drag area goes down by half of the growth, from 50 to -160. The clip
// keeps its x offset, and the view is expected at y 0, where it started.
TEST(AdapterUtilsTest, ResetOffsetMovesTheDragAreaAndKeepsTheView) {
  auto harness = EngineOn(kScreens[1]);
  ScrollList list;
  AdapterUtils::AdaptScrollView(*list.view, *list.dragArea, true);
  EXPECT_NEAR(list.dragArea->gameObject()->localPosition().y, 50 - 210, 0.01);
  EXPECT_NEAR(list.panel->clipOffset().x, 5, 0.01);
  EXPECT_NEAR(list.view->gameObject()->localPosition().y, 0, 0.01);
}

// With the reset off, the drag area stays at 50 and the view takes the negated clip offset as its
// y, 200 on the tall screen, so the two cancel out. Its x of 30 must survive.
TEST(AdapterUtilsTest, WithoutResetOffsetTheViewFollowsTheClip) {
  auto harness = EngineOn(kScreens[1]);
  ScrollList list;
  AdapterUtils::AdaptScrollView(*list.view, *list.dragArea, false);
  EXPECT_NEAR(list.dragArea->gameObject()->localPosition().y, 50, 0.01);
  engine::Vec3 at = list.view->gameObject()->localPosition();
  EXPECT_NEAR(at.x, 30, 0.01);
  EXPECT_NEAR(at.y, 200, 0.01);  // -(10 - 210)
}

TEST(AdapterUtilsTest, BackgroundGrowsWithTheList) {
  for (const ScreenCase& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    auto harness = EngineOn(screen);
    ScrollList list;
    AdapterUtils::AdaptScrollView(*list.view, *list.background, *list.dragArea);
    EXPECT_EQ(list.background->height(), static_cast<int>(1300 + screen.addHeight));
    EXPECT_EQ(list.dragWidget->height(), static_cast<int>(1200 + screen.addHeight));
    // This overload leaves the view where the call without a reset does: y is 200 on the tall
    // screen. Without growth it must stay at 0, not go to -10, the negated starting offset.
    EXPECT_NEAR(list.view->gameObject()->localPosition().y, screen.addHeight ? -(10 - screen.addHeight / 2) : 0, 0.01);
  }
}

TEST(ScreenAdpaterTest, FullScreenWidgetCoversEveryShape) {
  for (const ScreenCase& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    auto harness = EngineOn(screen);
    engine::GameObject* background = engine::GameObject::Create("Background");
    auto* sprite = background->AddComponent<gui::Sprite>();
    sprite->SetDimensions(1080, 1920);
    // The widget needs its size before this line, because the result is read straight afterwards
    // with no frame stepped in between.
    background->AddComponent<ScreenAdpater>();
    EXPECT_EQ(sprite->width(), screen.adaptedWidth);
    EXPECT_EQ(sprite->height(), screen.adaptedHeight);
  }
}

TEST(ScreenAdpaterTest, ObjectWithoutWidgetIsLeftAlone) {
  auto harness = EngineOn(kScreens[1]);
  engine::GameObject* empty = engine::GameObject::Create("Empty");
  EXPECT_NO_THROW(empty->AddComponent<ScreenAdpater>());
}

}  // namespace
