// Stretch: sizes the widget on its object to the visible area of its root (the device screen in
// UI units, wider or taller than the reference layout on other shapes of screen), or to another
// widget, times a relative size, minus a padding: a window's background that must cover any
// screen stretches over both dimensions at 1.5 × 1.5. The keeping-ratio styles keep a shape
// (by default the widget's own when first stretched so) and either cover the area or fit
// inside it. Sizes follow the area every frame; scaled parents are taken into account.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace gui {

class Widget;

enum class StretchStyle {
  None = 0,
  Horizontal = 1,
  Vertical = 2,
  Both = 3,
  FillKeepingRatio = 4,         // covers the area, overflowing one dimension
  FitInternalKeepingRatio = 5,  // fits inside the area, short in one dimension
};

class Stretch : public engine::Component {
 public:
  StretchStyle style() const { return style_; }
  void SetStyle(StretchStyle style) { style_ = style; }
  engine::Vec2 relativeSize() const { return relativeSize_; }
  void SetRelativeSize(engine::Vec2 size) { relativeSize_ = size; }
  // UI units taken off the stretched size.
  engine::Vec2 borderPadding() const { return borderPadding_; }
  void SetBorderPadding(engine::Vec2 padding) { borderPadding_ = padding; }
  // The widget to stretch to instead of the visible area; empty: the area.
  engine::Handle<Widget> container() const { return container_; }
  void SetContainer(Widget* container) { container_ = container; }
  // The shape the keeping-ratio styles keep; (0, 0): the widget's size when first stretched so.
  engine::Vec2 initialSize() const { return initialSize_; }
  void SetInitialSize(engine::Vec2 size) { initialSize_ = size; }

  // Sizes the widget now.
  void Apply();

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }

 private:
  // The area to fill, in the widget's own units; false when there is none (no root).
  bool AreaSize(engine::Vec2& size) const;

  StretchStyle style_ = StretchStyle::Both;
  engine::Vec2 relativeSize_{1, 1};
  engine::Vec2 borderPadding_{};
  engine::Handle<Widget> container_;
  engine::Vec2 initialSize_{};
};

}  // namespace gui
