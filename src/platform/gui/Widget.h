// Widget: the base of everything the UI draws: a rectangle of width × height UI units placed
// on its object by a pivot ((0, 0) bottom left, (0.5, 0.5) centre, (1, 1) top right), a depth
// that orders it among the widgets of its panel, and a colour whose alpha is the widget's alpha
// (children's alpha is multiplied by it). A plain Widget draws nothing; it still gives a
// collider its size and fades its children.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/gui/DrawContext.h"
#include "platform/gui/Geometry.h"

namespace gui {

class Panel;

class Widget : public engine::Component {
 public:
  Widget() = default;

  // --- size and placement (UI units)
  int width() const { return width_; }
  void SetWidth(int width) { SetDimensions(width, height_); }
  int height() const { return height_; }
  void SetHeight(int height) { SetDimensions(width_, height); }
  void SetDimensions(int width, int height);
  engine::Vec2 pivot() const { return pivot_; }
  void SetPivot(engine::Vec2 pivot);
  // The rectangle in the object's local units.
  Rect localRect() const;

  // --- order and colour
  int depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }
  engine::Color color() const { return color_; }
  void SetColor(engine::Color color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }

  // The nearest panel on this object or above it; null when there is none.
  Panel* panel() const;
  // Gives the widget the natural size of what it shows (a sprite's, a text's); plain widgets keep theirs.
  virtual void MakePixelPerfect() {}

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  friend class DrawList;
  friend class Root;
  // Draws the widget; called in draw order, only while it is active and enabled.
  virtual void OnDraw(const DrawContext& /*context*/) {}
  // The size or the pivot changed.
  virtual void OnGeometryChanged() {}

 private:
  int width_ = 100;
  int height_ = 100;
  engine::Vec2 pivot_{0.5f, 0.5f};
  int depth_ = 0;
  engine::Color color_;
};

}  // namespace gui
