// Tables stack their children by each child's own size: the shop's table puts the coin grid
// right under the diamond grid, whatever their heights, with the padding around each.
#include <gtest/gtest.h>

#include "platform/gui/Grid.h"
#include "platform/gui/Table.h"
#include "unit/gui/GuiFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;

class TableTest : public guitest::GuiTest {
 protected:
  TableTest() { table = Object("_UITable", nullptr)->AddComponent<gui::Table>(); }
  // A grid of `count` items of 800 × 200 in one column.
  gui::Grid* MakeGrid(const std::string& name, int count) {
    auto* grid = Object(name, table->gameObject())->AddComponent<gui::Grid>();
    grid->SetMaxPerLine(1);
    grid->SetCellHeight(200);
    for (int i = 0; i < count; ++i) MakeWidget("Item", grid->gameObject(), 0, {}, {800, 200});
    grid->Reposition();
    return grid;
  }
  static Vec2 At(const GameObject* o) { return {o->localPosition().x, o->localPosition().y}; }

  gui::Table* table = nullptr;
};

TEST_F(TableTest, ChildrenStackByTheirOwnHeightsWithPadding) {
  gui::Grid* diamonds = MakeGrid("_UIGrid", 1);
  gui::Grid* coins = MakeGrid("_CoinItemGrid", 3);
  table->SetPadding({0, 10});
  table->Reposition();
  // Each grid's items span y from +100 (the first) down; the first grid's top is at -10.
  EXPECT_EQ(At(diamonds->gameObject()), (Vec2{400, -110}));
  // The first row is 200 + 2 × 10 tall, so the coin grid's top is 220 + 10 down.
  EXPECT_EQ(At(coins->gameObject()), (Vec2{400, -330}));

  diamonds->gameObject()->SetActive(false);  // hidden: the coin grid moves up
  table->Reposition();
  EXPECT_EQ(At(coins->gameObject()), (Vec2{400, -110}));
}

TEST_F(TableTest, ColumnsTakeTheirWidestChildAndRowsGoUpWhenAsked) {
  GameObject* a = MakeWidget("a", table->gameObject(), 0, {}, {100, 50})->gameObject();
  GameObject* b = MakeWidget("b", table->gameObject(), 0, {}, {300, 80})->gameObject();
  GameObject* c = MakeWidget("c", table->gameObject(), 0, {}, {200, 40})->gameObject();
  table->SetColumns(2);
  table->SetDirection(gui::TableDirection::Up);
  table->Reposition();
  // Column widths 200 and 300, row heights 80 and 40; widgets are centred on their objects.
  EXPECT_EQ(At(a), (Vec2{50, 25}));
  EXPECT_EQ(At(b), (Vec2{350, 40}));
  EXPECT_EQ(At(c), (Vec2{100, 100}));
}

}  // namespace
