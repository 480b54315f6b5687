/*
 * Keeps a widget's size and pivot, derives its local rectangle from them, and calls
 * OnGeometryChanged when a setter really changes either.
 */
#include "platform/gui/Widget.h"

#include <algorithm>

#include "platform/engine/FieldVisitor.h"
#include "platform/gui/Panel.h"

namespace gui {

void Widget::SetDimensions(int width, int height) {
  // Clamped before the comparison, so a negative width on a side already 0 counts as no change.
  width = std::max(0, width), height = std::max(0, height);
  if (width == width_ && height == height_) return;
  width_ = width, height_ = height;
  OnGeometryChanged();
}

void Widget::SetPivot(engine::Vec2 pivot) {
  if (pivot == pivot_) return;
  pivot_ = pivot;
  OnGeometryChanged();
}

Rect Widget::localRect() const {
  auto w = static_cast<float>(width_), h = static_cast<float>(height_);
  // Pivot (0.5, 0.5) on 100 × 100 units gives -50 to 50 on both axes.
  float x = -pivot_.x * w, y = -pivot_.y * h;
  return {x, y, x + w, y + h};
}

Panel* Widget::panel() const { return gameObject() ? Panel::Find(*gameObject()) : nullptr; }

void Widget::VisitFields(engine::FieldVisitor& v) {
  v.Field("width", width_);
  v.Field("height", height_);
  v.Field("pivot", pivot_);
  v.Field("depth", depth_);
  v.Field("color", color_);
}

}  // namespace gui
