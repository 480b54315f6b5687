// Grid: lays the active children of its object out in cells of one size (a list of shop
// items, a strip of icons). Reposition places them row by row (or column by column), at most
// `maxPerLine` to a line (0: one line), from the grid's origin right and down; the pivot says
// which point of the whole arrangement sits at the origin ((0, 1) top left: the first cell's
// centre at the origin). Hidden children take no cell. A grid repositions once when it starts,
// and then whenever it is asked to (after adding or hiding children).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/gui/ChildSorting.h"

namespace gui {

enum class GridArrangement { Horizontal = 0, Vertical = 1 };

class Grid : public engine::Component {
 public:
  GridArrangement arrangement() const { return arrangement_; }
  void SetArrangement(GridArrangement arrangement) { arrangement_ = arrangement; }
  // Cells along a line before the next line starts; 0: a single line.
  int maxPerLine() const { return maxPerLine_; }
  void SetMaxPerLine(int count) { maxPerLine_ = count; }
  // UI units from one cell's centre to the next.
  float cellWidth() const { return cellWidth_; }
  void SetCellWidth(float width) { cellWidth_ = width; }
  float cellHeight() const { return cellHeight_; }
  void SetCellHeight(float height) { cellHeight_ = height; }
  engine::Vec2 pivot() const { return pivot_; }
  void SetPivot(engine::Vec2 pivot) { pivot_ = pivot; }
  ChildSorting sorting() const { return sorting_; }
  void SetSorting(ChildSorting sorting) { sorting_ = sorting; }
  // The order for ChildSorting::Custom.
  void SetCustomSorting(ChildComparison comparison) { custom_ = std::move(comparison); }

  // Places the active children now.
  void Reposition();

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void Start() override { Reposition(); }

 private:
  GridArrangement arrangement_ = GridArrangement::Horizontal;
  int maxPerLine_ = 0;
  float cellWidth_ = 200;
  float cellHeight_ = 200;
  engine::Vec2 pivot_{0, 1};
  ChildSorting sorting_ = ChildSorting::None;
  ChildComparison custom_;
};

}  // namespace gui
