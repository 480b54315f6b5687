// Click routing: the front-most enabled collider under the pointer takes the event, a window's
// full-screen background blocks what lies below it, and a click is a press and a release on the
// same collider. Buttons show their states. Scripts click objects through the same path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/Button.h"
#include "platform/gui/ClickListener.h"
#include "unit/gui/GuiFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Drives the pointer against small panel and collider trees and checks which object receives each
// event. Positions are given in screen units and turned into pixels by Pixel before they reach
// gui::Pointer. Hit tests show who is in front, while Press, Move, Release and ClickObject show
// whether a click results. Listeners append the clicked object's name to one shared list, so tests
// can check both who heard a click and in what order.
class ClickRoutingTest : public guitest::GuiTest {
 protected:
  // Records the clicks an object receives.
  void Listen(GameObject* object) {
    gui::ClickListener::Get(*object).SetOnClick([this](GameObject& clicked) { clicks.push_back(clicked.Name()); });
  }
  // Returns a name instead of a pointer, so a failed expectation prints which object was hit.
  std::string HitAt(Vec2 units) {
    gui::BoxCollider* hit = gui::Pointer::HitTest(Pixel(units));
    return hit ? hit->gameObject()->Name() : "nothing";
  }

  std::vector<std::string> clicks;
};

TEST_F(ClickRoutingTest, TheFrontMostColliderTakesTheClick) {
  GameObject* main = MakePanel("MainPanel", 2, 2)->gameObject();
  MakeClickable("low", main, 1, {0, 0}, {300, 300});
  MakeClickable("high", main, 5, {50, 0}, {100, 100});
  GameObject* popup = MakePanel("PopupPanel", 150, 150)->gameObject();
  MakeClickable("popup", popup, -10, {120, 0}, {100, 100});

  // Along x, "low" covers -150 to 150, "high" 0 to 100 and "popup" 70 to 170, so -100 lies in
  // "low" alone.
  EXPECT_EQ(HitAt({-100, 0}), "low");
  EXPECT_EQ(HitAt({50, 0}), "high");    // higher depth in the same panel
  EXPECT_EQ(HitAt({140, 0}), "popup");  // over "low" too: a later panel wins whatever the widget depth
  EXPECT_EQ(HitAt({400, 400}), "nothing");
}

TEST_F(ClickRoutingTest, AWindowBackgroundBlocksEverythingBelowTheWindow) {
  GameObject* main = MakePanel("MainPanel", 2, 2)->gameObject();
  GameObject* coin = MakeClickable("_CoinBtn", main, 3, {0, -300})->gameObject();
  GameObject* window = MakePanel("ShopView", 22, 3)->gameObject();
  // Spans 1620 × 2880 around the centre and so covers the coin at (0, -300). Its depth of -5 is
  // below the coin's 3, but the window's panel is in front, and panel order decides first.
  GameObject* background = MakeClickable("WindowColliderBg(Cool)", window, -5, {}, {1620, 2880})->gameObject();
  GameObject* close = MakeClickable("_CloseBtn", window, 1, {400, 800})->gameObject();
  for (GameObject* o : {coin, background, close}) Listen(o);

  // ClickObject aims at the coin but goes through normal hit testing, so the background takes the
  // click and its listener records it.
  gui::ClickResult blocked = gui::Pointer::ClickObject(*coin);
  EXPECT_FALSE(blocked.hitTarget);
  ASSERT_NE(blocked.reached, nullptr);
  EXPECT_EQ(blocked.reached->gameObject(), background);
  // The close button also lies over the background, but in the same panel its depth of 1 beats -5.
  EXPECT_TRUE(gui::Pointer::ClickObject(*close).hitTarget);
  EXPECT_EQ(clicks, (std::vector<std::string>{"WindowColliderBg(Cool)", "_CloseBtn"}));

  window->SetActive(false);  // the window closes: the coin button is reachable again
  clicks.clear();
  EXPECT_TRUE(gui::Pointer::ClickObject(*coin).hitTarget);
  EXPECT_EQ(clicks, (std::vector<std::string>{"_CoinBtn"}));
}

TEST_F(ClickRoutingTest, DisabledCollidersInactiveObjectsAndClippedPartsTakeNoClicks) {
  GameObject* panel = MakePanel("Panel", 0, 0)->gameObject();
  GameObject* under = MakeClickable("under", panel, 0, {}, {400, 400})->gameObject();
  GameObject* over = MakeClickable("over", panel, 1)->gameObject();
  EXPECT_EQ(HitAt({0, 0}), "over");
  // Only the collider is switched off; the object stays active, and the hit passes to what lies
  // beneath.
  over->GetComponent<gui::BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(HitAt({0, 0}), "under");
  under->SetActive(false);
  EXPECT_EQ(HitAt({0, 0}), "nothing");
  EXPECT_FALSE(gui::Pointer::ClickObject(*under).reached) << "an inactive object has nothing to aim at";

  // A list whose panel shows only y in [-100, 100]: its rows outside that take no clicks.
  gui::Panel* list = MakePanel("List", 1, 0);
  list->SetClipping(gui::Clipping::Clip);
  list->SetBaseClipRegion({0, 0}, {600, 200});
  MakeClickable("row0", list->gameObject(), 0, {0, 50}, {500, 100});
  MakeClickable("row1", list->gameObject(), 0, {0, 150}, {500, 100});
  EXPECT_EQ(HitAt({0, 50}), "row0");
  // The point is inside row1, which spans y from 100 to 200, but outside the clip.
  EXPECT_EQ(HitAt({0, 150}), "nothing");
  // Only the clip moves here; the rows keep their positions.
  list->SetClipOffset({0, 100});  // scrolled: the clip now shows y in [0, 200]
  EXPECT_EQ(HitAt({0, 150}), "row1");
}

TEST_F(ClickRoutingTest, AClickIsAPressAndAReleaseOnTheSameColliderWithoutADrag) {
  GameObject* a = MakeClickable("a", nullptr, 0, {-200, 0})->gameObject();
  GameObject* b = MakeClickable("b", nullptr, 0, {200, 0})->gameObject();
  Listen(a), Listen(b);

  gui::Pointer::Press(Pixel({-200, 0}));
  gui::Pointer::Release(Pixel({200, 0}));
  EXPECT_TRUE(clicks.empty()) << "released over another collider";

  gui::Pointer::Press(Pixel({-200, 0}));
  gui::Pointer::Move(Pixel({-200, 40}));
  // Released where it was pressed, yet no click: once the pointer has moved 40 units away, coming
  // back does not undo the drag.
  gui::Pointer::Release(Pixel({-200, 0}));
  EXPECT_TRUE(clicks.empty()) << "dragged away and back";

  gui::Pointer::Press(Pixel({-200, 0}));
  // A shift of 10 and 5 units, about 11 in all, is small enough to remain a click.
  gui::Pointer::Move(Pixel({-190, 5}));
  gui::Pointer::Release(Pixel({-190, 5}));
  // The list is not cleared between the three attempts, so this also confirms that the first two
  // added nothing.
  EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
}

TEST_F(ClickRoutingTest, PixelsMapToTheLetterboxedScreenAndThroughScaledParents) {
  // The 540 pixel wide screen leaves 230 on each side, which puts its centre at pixel (500, 480).
  // Units count upwards and pixels downwards, hence the minus sign for y below.
  root->SetOutputSize(1000, 960);  // a 540 × 960 screen in the middle, half the reference scale
  GameObject* group = Object("Group", nullptr, {100, 100});
  group->SetLocalScale({2, 2, 1});
  GameObject* item = MakeClickable("item", group, 0, {10, 0}, {40, 20})->gameObject();

  // item centre: (100 + 2·10, 100) units → (500 + 120·0.5, 480 − 100·0.5) pixels
  std::optional<Vec2> center = gui::Pointer::CenterOf(*item);
  ASSERT_TRUE(center);
  EXPECT_FLOAT_EQ(center->x, 560);
  EXPECT_FLOAT_EQ(center->y, 430);
  // The scaled item spans 80 × 40 units: 40 × 20 pixels.
  EXPECT_EQ(gui::Pointer::HitTest({579, 439}), item->GetComponent<gui::BoxCollider>());
  // The item covers x from 540 to 580 pixels, so 581 is just past its right edge.
  EXPECT_EQ(gui::Pointer::HitTest({581, 430}), nullptr);
}

TEST_F(ClickRoutingTest, AButtonShowsHoverPressedAndDisabledLooksAndOnlyClicksWhenEnabled) {
  auto* widget = MakeClickable("_TrainerUpgradeBtn", nullptr, 0);
  widget->SetColor({1, 0.5f, 0, 1});
  auto* button = widget->gameObject()->AddComponent<gui::Button>();
  int clicked = 0;
  button->AddOnClick([&] { ++clicked; });

  gui::Pointer::Move(Pixel({0, 0}));
  EXPECT_EQ(button->state(), gui::ButtonState::Hover);
  gui::Pointer::Press(Pixel({0, 0}));
  EXPECT_EQ(button->state(), gui::ButtonState::Pressed);
  // The pressed look multiplies red, green and blue by 0.8 and keeps alpha: 0.5 becomes 0.4. No
  // duration is set, so it shows without a frame step.
  EXPECT_EQ(widget->color(), (engine::Color{0.8f, 0.4f, 0, 1}));
  gui::Pointer::Release(Pixel({0, 0}));
  // Hover rather than Normal, because the pointer is still over the button after the release.
  EXPECT_EQ(button->state(), gui::ButtonState::Hover);
  EXPECT_EQ(clicked, 1);
  gui::Pointer::Move(Pixel({300, 300}));
  EXPECT_EQ(button->state(), gui::ButtonState::Normal);
  EXPECT_EQ(widget->color(), (engine::Color{1, 0.5f, 0, 1}));

  // Game code switches the collider off for a button the player cannot afford.
  widget->gameObject()->GetComponent<gui::BoxCollider>()->SetEnabled(false);
  // The button notices a collider switched off behind its back only once a frame has run, whereas
  // SetIsEnabled below changes the state at once.
  harness.Step();
  EXPECT_EQ(button->state(), gui::ButtonState::Disabled);
  // Half of the normal colour, with alpha kept.
  EXPECT_EQ(widget->color(), (engine::Color{0.5f, 0.25f, 0, 1}));
  gui::Pointer::Click(Pixel({0, 0}));
  EXPECT_EQ(clicked, 1);
  button->SetIsEnabled(true);
  EXPECT_EQ(button->state(), gui::ButtonState::Normal);
  EXPECT_EQ(widget->color(), (engine::Color{1, 0.5f, 0, 1}));
}

TEST_F(ClickRoutingTest, HandlersMayCloseTheirWindowDuringTheClick) {
  GameObject* window = MakePanel("SettingView", 20, 2)->gameObject();
  GameObject* close = MakeClickable("_CloseBtn", window, 0)->gameObject();
  // Destroys the window, and with it the clicked object, while the click is still being delivered.
  gui::ClickListener::Get(*close).SetOnClick([&](GameObject&) { engine::Object::Destroy(window); });
  auto* button = close->AddComponent<gui::Button>();
  int alsoHeard = 0;
  button->AddOnClick([&] { ++alsoHeard; });

  gui::Pointer::ClickObject(*close);
  EXPECT_EQ(alsoHeard, 1) << "the other handler on the object still hears the click";
  // The destroyed window is looked up only after a frame has run.
  harness.Step();
  EXPECT_EQ(engine::GameObject::Find("UIRoot/SettingView"), nullptr);
  // The click left the pointer over the close button, so the hover must be dropped along with it,
  // or it would refer to a destroyed collider.
  EXPECT_EQ(gui::Pointer::Hovered(), nullptr);
}

}  // namespace
