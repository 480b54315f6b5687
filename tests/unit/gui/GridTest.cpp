// Grids place the active children of their object in cells, line by line; hidden children
// take no cell, the sorting and the pivot decide the order and where the whole sits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/Grid.h"
#include "unit/gui/GuiFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Lays out widgets in a grid of 300 by 200 cells and compares their local positions, with x
// growing to the right and rows going down in negative y. The tests change the settings first and
// then call Reposition, which places the children anew; the last test leaves that to the engine's
// first step.
class GridTest : public guitest::GuiTest {
 protected:
  GridTest() {
    grid = Object("_CoinItemGrid", nullptr)->AddComponent<gui::Grid>();
    grid->SetCellWidth(300);
    grid->SetCellHeight(200);
  }
  std::vector<GameObject*> AddItems(const std::vector<std::string>& names) {
    std::vector<GameObject*> items;
    for (const std::string& name : names) items.push_back(MakeWidget(name, grid->gameObject(), 0)->gameObject());
    return items;
  }
  // Drops z, as the grid is checked in the plane only.
  static Vec2 At(const GameObject* o) { return {o->localPosition().x, o->localPosition().y}; }

  gui::Grid* grid = nullptr;
};

TEST_F(GridTest, RowsFillUpToTheLineLengthAndHiddenChildrenTakeNoCell) {
  std::vector<GameObject*> items = AddItems({"a", "b", "hidden", "c", "d"});
  // With "hidden" out, "d" is the fourth item: index 3 at three per line is column 0 of row 1, so
  // (0, -200).
  items[2]->SetActive(false);
  grid->SetMaxPerLine(3);
  grid->Reposition();
  EXPECT_EQ(At(items[0]), (Vec2{0, 0}));
  EXPECT_EQ(At(items[1]), (Vec2{300, 0}));
  EXPECT_EQ(At(items[3]), (Vec2{600, 0}));
  EXPECT_EQ(At(items[4]), (Vec2{0, -200}));

  // The line length of 3 now counts downwards: index 1 moves to (0, -200), and index 3 starts the
  // second column at (300, 0).
  grid->SetArrangement(gui::GridArrangement::Vertical);  // columns first
  grid->Reposition();
  EXPECT_EQ(At(items[1]), (Vec2{0, -200}));
  EXPECT_EQ(At(items[3]), (Vec2{0, -400}));
  EXPECT_EQ(At(items[4]), (Vec2{300, 0}));
}

TEST_F(GridTest, SortingAndPivotDecideTheOrderAndWhereTheWholeSits) {
  std::vector<GameObject*> items = AddItems({"CoinItem_2", "CoinItem_0", "CoinItem_1"});
  grid->SetSorting(gui::ChildSorting::Alphabetic);
  // The cells would start at 0, 300 and 600; half of that 600 is taken off, which leaves -300, 0
  // and 300.
  grid->SetPivot({0.5f, 0.5f});  // one line of three, centred on the grid
  grid->Reposition();
  EXPECT_EQ(At(items[1]), (Vec2{-300, 0}));
  EXPECT_EQ(At(items[2]), (Vec2{0, 0}));
  EXPECT_EQ(At(items[0]), (Vec2{300, 0}));

  grid->SetSorting(gui::ChildSorting::Custom);
  // Descending names give CoinItem_2, _1, _0, which are items 0, 2 and 1 of the list.
  grid->SetCustomSorting([](const GameObject& a, const GameObject& b) { return a.Name() > b.Name(); });
  grid->SetPivot({0, 1});
  grid->SetArrangement(gui::GridArrangement::Vertical);
  grid->Reposition();
  EXPECT_EQ(At(items[0]), (Vec2{0, 0}));
  EXPECT_EQ(At(items[2]), (Vec2{0, -200}));
  EXPECT_EQ(At(items[1]), (Vec2{0, -400}));
}

TEST_F(GridTest, AGridRepositionsWhenItStarts) {
  std::vector<GameObject*> items = AddItems({"a", "b"});
  // Moved off its cell, so that only a reposition during the step can bring it to (300, 0).
  items[1]->SetLocalPosition({5, 5, 0});
  harness.Step();
  EXPECT_EQ(At(items[1]), (Vec2{300, 0}));
}

}  // namespace
