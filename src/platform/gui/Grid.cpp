/*
 * Computes a position for each active child from its index in the arranged list and the grid's
 * cell size, line length and pivot. Reposition gathers and orders the children through
 * ArrangedChildren, so VisitFields or a setter has no visible effect until Reposition runs again.
 */
#include "platform/gui/Grid.h"

#include <algorithm>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace gui {

void Grid::Reposition() {
  if (!gameObject()) return;
  std::vector<engine::GameObject*> children = ArrangedChildren(*gameObject(), sorting_, custom_);
  if (children.empty()) return;
  int count = static_cast<int>(children.size());
  int perLine = maxPerLine_ > 0 ? std::min(maxPerLine_, count) : count;
  // Rounds up so that a partly filled last line counts: 7 children at 3 per line give (7 + 2) / 3
  // = 3 lines.
  int lines = (count + perLine - 1) / perLine;
  bool horizontal = arrangement_ == GridArrangement::Horizontal;
  int columns = horizontal ? perLine : lines, rows = horizontal ? lines : perLine;
  // The whole arrangement's span from the first cell's centre to the last one's.
  float spanX = static_cast<float>(columns - 1) * cellWidth_, spanY = static_cast<float>(rows - 1) * cellHeight_;
  // With 3 columns of 200 and pivot x 0.5, the span is 400 and the centres fall at -200, 0 and
  // 200.
  float originX = -pivot_.x * spanX, originY = (1 - pivot_.y) * spanY;
  for (int i = 0; i < count; ++i) {
    int along = i % perLine, line = i / perLine;
    int column = horizontal ? along : line, row = horizontal ? line : along;
    engine::Vec3 p = children[static_cast<size_t>(i)]->localPosition();
    children[static_cast<size_t>(i)]->SetLocalPosition(
        {originX + static_cast<float>(column) * cellWidth_, originY - static_cast<float>(row) * cellHeight_, p.z});
  }
}

void Grid::VisitFields(engine::FieldVisitor& v) {
  v.Field("arrangement", arrangement_);
  v.Field("maxPerLine", maxPerLine_);
  v.Field("cellWidth", cellWidth_);
  v.Field("cellHeight", cellHeight_);
  v.Field("pivot", pivot_);
  v.Field("sorting", sorting_);
}

}  // namespace gui
