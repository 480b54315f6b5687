// Panel: a group of widgets drawn together. Panels are drawn by sorting order, then depth;
// the widgets of a panel (those whose nearest panel it is) by their depth inside it. A panel's
// alpha fades everything in it, and its clip rectangle (centre and size in its local units,
// moved by the clip offset, as a scroll view moves it) cuts what is drawn and what can be
// clicked. Nested panels clip within their parent's clip.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/gui/Geometry.h"

namespace gui {

enum class Clipping { None = 0, Clip = 1 };

class Panel : public engine::Component {
 public:
  // The nearest panel on the object or above it; null when there is none.
  static Panel* Find(const engine::GameObject& object);

  int depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }

  // --- clipping
  Clipping clipping() const { return clipping_; }
  void SetClipping(Clipping clipping) { clipping_ = clipping; }
  // The clip rectangle before the offset: centre and size in local units.
  Rect baseClipRegion() const;
  void SetBaseClipRegion(engine::Vec2 center, engine::Vec2 size) { clipCenter_ = center, clipSize_ = size; }
  engine::Vec2 clipOffset() const { return clipOffset_; }
  void SetClipOffset(engine::Vec2 offset) { clipOffset_ = offset; }
  // The clip rectangle in force, in local units (the base region moved by the offset).
  Rect finalClipRegion() const;

  // The panel above this one; null at the top.
  Panel* parentPanel() const;
  // Asks the panel to rebuild what it draws; everything is rebuilt each frame, so this only
  // keeps the callers' contract.
  void Refresh() {}

  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  int depth_ = 0;
  int sortingOrder_ = 0;
  float alpha_ = 1;
  Clipping clipping_ = Clipping::None;
  engine::Vec2 clipCenter_{};
  engine::Vec2 clipSize_{1080, 1920};
  engine::Vec2 clipOffset_{};
};

}  // namespace gui
