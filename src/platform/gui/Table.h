// Table: lays the active children of its object out in rows and columns by their own size
// (the bounds of the widgets below each child), so children of different heights stack without
// gaps: the shop's table holds its diamond grid and its coin grid one below the other. Each
// cell is as wide as the widest child of its column and as tall as the tallest of its row, plus
// the padding on both sides; a child sits at the top left of its cell. Columns 0 puts every
// child in one row. The table's origin is the top left of the whole (the bottom left when the
// rows go up). Hidden children take no cell. Repositions when it starts and when asked to;
// reposition the grids inside it first.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/gui/ChildSorting.h"

namespace gui {

enum class TableDirection { Down = 0, Up = 1 };

class Table : public engine::Component {
 public:
  int columns() const { return columns_; }
  void SetColumns(int columns) { columns_ = columns; }
  TableDirection direction() const { return direction_; }
  void SetDirection(TableDirection direction) { direction_ = direction; }
  // UI units around each child, on each side.
  engine::Vec2 padding() const { return padding_; }
  void SetPadding(engine::Vec2 padding) { padding_ = padding; }
  ChildSorting sorting() const { return sorting_; }
  void SetSorting(ChildSorting sorting) { sorting_ = sorting; }
  void SetCustomSorting(ChildComparison comparison) { custom_ = std::move(comparison); }

  // Places the active children now.
  void Reposition();

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void Start() override { Reposition(); }

 private:
  int columns_ = 1;
  TableDirection direction_ = TableDirection::Down;
  engine::Vec2 padding_{};
  ChildSorting sorting_ = ChildSorting::None;
  ChildComparison custom_;
};

}  // namespace gui
