// Scroll views as the shop's list: dragging (through drag areas, with the real pointer) moves
// the rows under a clip that stays in place, so clicks reach the rows now shown; on release the
// list glides on and slows to a stop; pulled past an edge it springs back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/ClickListener.h"
#include "platform/gui/DragArea.h"
#include "platform/gui/ScrollView.h"
#include "unit/gui/GuiFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr double kFrame = 1.0 / 60;

class ScrollViewTest : public guitest::GuiTest {
 protected:
  // A clip of 600 × 400 at the centre over ten rows of 100 from its top edge down (1000 tall),
  // and a drag area behind them.
  ScrollViewTest() {
    GameObject* window = MakePanel("ShopView", 20, 2)->gameObject();
    gui::Widget* drag = MakeClickable("_DargScrollView", window, 0, {}, {600, 400});
    gui::Panel* panel = MakePanel("_ScrollView", 21, 3, window);
    panel->SetClipping(gui::Clipping::Clip);
    panel->SetBaseClipRegion({0, 0}, {600, 400});
    view = panel->gameObject()->AddComponent<gui::ScrollView>();
    drag->gameObject()->AddComponent<gui::DragArea>()->SetScrollView(view);
    for (int i = 0; i < 10; ++i) {
      GameObject* row = MakeClickable("Row" + std::to_string(i), view->gameObject(), 0,
                                      {0, 150 - 100.0f * static_cast<float>(i)}, {500, 100})
                            ->gameObject();
      row->AddComponent<gui::DragArea>();  // finds the scroll view above it
      gui::ClickListener::Get(*row).SetOnClick([this](GameObject& o) { clicks.push_back(o.Name()); });
    }
    harness.Step();
  }
  // Presses at `from` (UI units) and drags by `by` in `frames` equal moves, one frame each.
  void Drag(Vec2 from, Vec2 by, int frames) {
    gui::Pointer::Press(Pixel(from));
    for (int i = 1; i <= frames; ++i) {
      float f = static_cast<float>(i) / static_cast<float>(frames);
      pointer = {from.x + by.x * f, from.y + by.y * f};
      gui::Pointer::Move(Pixel(pointer));
      harness.Step(kFrame);
    }
  }
  void Release() { gui::Pointer::Release(Pixel(pointer)); }
  float Y() const { return view->gameObject()->localPosition().y; }
  std::string HitAt(Vec2 units) {
    gui::BoxCollider* hit = gui::Pointer::HitTest(Pixel(units));
    return hit ? hit->gameObject()->Name() : "nothing";
  }

  gui::ScrollView* view = nullptr;
  Vec2 pointer;
  std::vector<std::string> clicks;
};

TEST_F(ScrollViewTest, DraggingSlidesTheRowsUnderAClipThatStaysInPlace) {
  EXPECT_EQ(HitAt({0, 150}), "Row0");
  EXPECT_EQ(HitAt({0, -250}), "nothing") << "Row4 lies below the clip";

  Drag({0, 150}, {40, 100}, 4);  // up and a little sideways: a vertical list only moves up
  EXPECT_FLOAT_EQ(view->gameObject()->localPosition().x, 0);
  EXPECT_FLOAT_EQ(Y(), 100);
  EXPECT_FLOAT_EQ(view->panel()->clipOffset().y, -100);
  Release();
  view->StopMoving();
  EXPECT_TRUE(clicks.empty()) << "a drag is no click";

  EXPECT_EQ(HitAt({0, 150}), "Row1");
  EXPECT_EQ(HitAt({0, -150}), "Row4");
  EXPECT_EQ(HitAt({0, 250}), "nothing") << "Row0 is now above the clip";
  gui::Pointer::Click(Pixel({0, -150}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Row4"})) << "a tap on a row is still a click";
}

TEST_F(ScrollViewTest, TheWheelMovesTheListAStepANotchAndStopsAtTheEdges) {
  struct Turn {
    Vec2 at;  // where the pointer is (UI units)
    float notches;
    float y;  // where the list is afterwards
  };
  const Turn turns[] = {
      {{0, 150}, -1, 120},   // down over a row: the content goes up
      {{0, -190}, -2, 360},  // over a row near the bottom edge of the clip
      {{0, 0}, -10, 600},    // held at the bottom edge (1000 rows in a clip of 400)
      {{0, 0}, 0.5f, 540},   // a fine wheel moves part of a step
      {{0, 0}, 10, 0},       // and back to the top edge
      {{400, 0}, -1, 0},     // outside the list nothing moves
  };
  for (const Turn& turn : turns) {
    gui::Pointer::Scroll(Pixel(turn.at), turn.notches);
    harness.Step(kFrame);
    EXPECT_FLOAT_EQ(Y(), turn.y) << turn.notches << " at " << turn.at.y;
    EXPECT_FALSE(view->isSpringing());
  }
  EXPECT_EQ(HitAt({0, 150}), "Row0");
}

TEST_F(ScrollViewTest, OnReleaseTheListGlidesOnAndSlowsToAStop) {
  Drag({0, 150}, {0, 100}, 5);
  Release();
  float released = Y();
  ASSERT_GT(view->velocity().y, 0);
  harness.Step(kFrame);
  float first = Y() - released;
  EXPECT_GT(first, 0);
  harness.Step(kFrame);
  EXPECT_LT(Y() - released - first, first) << "each frame a little less";

  harness.Run(3, kFrame);
  float rest = Y();
  EXPECT_EQ(view->velocity().y, 0);
  harness.Run(1, kFrame);
  EXPECT_FLOAT_EQ(Y(), rest);
  EXPECT_GT(rest, released + 50);
  EXPECT_LT(rest, 600) << "within the list";
  EXPECT_FLOAT_EQ(view->panel()->clipOffset().y, -rest);
}

TEST_F(ScrollViewTest, PulledPastAnEdgeTheListFollowsAtHalfPaceAndSpringsBack) {
  Drag({0, 150}, {0, -100}, 4);  // down, past the top edge
  EXPECT_FLOAT_EQ(Y(), -50);
  Release();
  EXPECT_TRUE(view->isSpringing());
  harness.Step(kFrame);
  EXPECT_GT(Y(), -50);
  harness.Run(1, kFrame);
  EXPECT_NEAR(Y(), 0, 1e-3f);
  EXPECT_NEAR(view->panel()->clipOffset().y, 0, 1e-3f);

  // A glide that runs into the bottom end comes back to the edge: the last row at the clip's
  // bottom, the list 600 up.
  view->MoveRelative({0, 500});
  Drag({0, 0}, {0, 60}, 3);
  Release();
  harness.Run(2, kFrame);
  EXPECT_FALSE(view->isSpringing());
  EXPECT_NEAR(Y(), 600, 1e-3f);
}

TEST_F(ScrollViewTest, WithoutSpringTheEdgesHoldAndShortListsNeedNotMove) {
  view->SetDragEffect(gui::DragEffect::Momentum);
  Drag({0, 150}, {0, -100}, 4);
  EXPECT_FLOAT_EQ(Y(), 0);
  Release();

  // Only two rows: the content fits the clip; it stays at the top.
  for (int i = 2; i < 10; ++i) view->gameObject()->FindChild("Row" + std::to_string(i))->SetActive(false);
  EXPECT_FALSE(view->shouldMove());
  view->SetDisableDragIfFits(true);
  Drag({0, 150}, {0, 100}, 4);
  Release();
  EXPECT_FLOAT_EQ(Y(), 0);

  view->MoveRelative({0, 37});
  view->ResetPosition();
  EXPECT_FLOAT_EQ(Y(), 0);
}

}  // namespace
