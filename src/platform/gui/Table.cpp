/*
 * Lays the children out in two passes. The first measures each child and keeps the largest size
 * per column and per row; the second walks the cells in order and places the children. The passes
 * stay apart because a child in a later row can still widen an earlier column.
 */
#include "platform/gui/Table.h"

#include <algorithm>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/WidgetBounds.h"

namespace gui {

void Table::Reposition() {
  if (!gameObject()) return;
  std::vector<engine::GameObject*> children = ArrangedChildren(*gameObject(), sorting_, custom_);
  if (children.empty()) return;
  size_t count = children.size();
  size_t perRow = columns_ > 0 ? static_cast<size_t>(columns_) : count;
  // Rounded up, so a partly filled last row counts: 5 children in 2 columns give (5 + 1) / 2 = 3
  // rows.
  size_t rows = (count + perRow - 1) / perRow;

  // Each child's bounds around its own position, in the table's units (its scale included).
  std::vector<Rect> bounds(count);
  std::vector<float> widths(std::min(perRow, count), 0), heights(rows, 0);
  for (size_t i = 0; i < count; ++i) {
    engine::Vec3 p = children[i]->localPosition();
    // A child without bounds counts as a point at its own position, so it takes up the padding
    // alone.
    Rect b = WidgetBounds::Calculate(*children[i], *gameObject()).value_or(Rect{p.x, p.y, p.x, p.y});
    bounds[i] = {b.xMin - p.x, b.yMin - p.y, b.xMax - p.x, b.yMax - p.y};
    widths[i % perRow] = std::max(widths[i % perRow], bounds[i].Width() + 2 * padding_.x);
    heights[i / perRow] = std::max(heights[i / perRow], bounds[i].Height() + 2 * padding_.y);
  }

  bool down = direction_ == TableDirection::Down;
  float rowStart = 0;
  for (size_t row = 0; row < rows; ++row) {
    float columnStart = 0;
    for (size_t column = 0; column < perRow && row * perRow + column < count; ++column) {
      size_t i = row * perRow + column;
      // Lines up the child's left edge, not its origin: bounds from -50 to 50 with padding 10, in
      // a column starting at 0, give x = 60.
      float x = columnStart + padding_.x - bounds[i].xMin;
      float y = down ? -rowStart - padding_.y - bounds[i].yMax : rowStart + padding_.y - bounds[i].yMin;
      children[i]->SetLocalPosition({x, y, children[i]->localPosition().z});
      columnStart += widths[column];
    }
    rowStart += heights[row];
  }
}

void Table::VisitFields(engine::FieldVisitor& v) {
  v.Field("columns", columns_);
  v.Field("direction", direction_);
  v.Field("padding", padding_);
  v.Field("sorting", sorting_);
}

}  // namespace gui
