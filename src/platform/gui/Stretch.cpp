/*
 * Computes a target area in the widget's own units and sets the widget's size from it, again on
 * each update. AreaSize measures the root's visible area or the container, and Apply scales, pads
 * and fits the result to the style. When no area can be found the widget keeps its size.
 */
#include "platform/gui/Stretch.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Root.h"
#include "platform/gui/Widget.h"

namespace gui {

bool Stretch::AreaSize(engine::Vec2& size) const {
  const engine::GameObject* object = gameObject();
  const Root* root = object ? Root::Of(*object) : nullptr;
  if (!root) return false;
  auto scaleBetween = [&](const engine::GameObject& from, const engine::GameObject* to) {
    // The root measured against itself has scale 1.
    if (&from == root->gameObject()) return engine::Vec2{1, 1};
    Affine2D m = Affine2D::Between(from, to);
    return engine::Vec2{m.ScaleX(), m.ScaleY()};
  };
  engine::Vec2 area;
  if (const Widget* box = container_.Get(); box && box->gameObject()) {
    // The container's size as seen in the root, then back into this widget's units.
    engine::Vec2 s = scaleBetween(*box->gameObject(), root->gameObject());
    area = {static_cast<float>(box->width()) * s.x, static_cast<float>(box->height()) * s.y};
  } else {
    area = root->viewport().VisibleSize();
  }
  // A container 200 wide at scale 0.5 spans 100 root units; a widget at scale 2 needs a width of
  // 50 to match. A scale of zero would divide by zero, so it counts as no area.
  engine::Vec2 own = scaleBetween(*object, root->gameObject());
  if (own.x <= 0 || own.y <= 0) return false;
  size = {area.x / own.x, area.y / own.y};
  return true;
}

void Stretch::Apply() {
  Widget* widget = gameObject() ? gameObject()->GetComponent<Widget>() : nullptr;
  engine::Vec2 area;
  if (!widget || style_ == StretchStyle::None || !AreaSize(area)) return;
  // The padding comes off after the scaling: 1000 x 1.5 - 20 is 1480.
  area = {area.x * relativeSize_.x - borderPadding_.x, area.y * relativeSize_.y - borderPadding_.y};
  engine::Vec2 size{static_cast<float>(widget->width()), static_cast<float>(widget->height())};
  switch (style_) {
    case StretchStyle::None: break;
    case StretchStyle::Horizontal: size.x = area.x; break;
    case StretchStyle::Vertical: size.y = area.y; break;
    case StretchStyle::Both: size = area; break;
    case StretchStyle::FillKeepingRatio:
    case StretchStyle::FitInternalKeepingRatio: {
      // Kept from the first time on, so later frames scale the same shape and not their own
      // rounded results.
      if (initialSize_.x <= 0 || initialSize_.y <= 0) initialSize_ = size;
      if (initialSize_.x <= 0 || initialSize_.y <= 0) return;
      float sx = area.x / initialSize_.x, sy = area.y / initialSize_.y;
      // A 400 x 300 shape in an 800 x 900 area has factors 2 and 3: filling gives 1200 x 900,
      // fitting 800 x 600.
      float s = style_ == StretchStyle::FillKeepingRatio ? std::max(sx, sy) : std::min(sx, sy);
      size = {initialSize_.x * s, initialSize_.y * s};
      break;
    }
  }
  widget->SetDimensions(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
}

void Stretch::VisitFields(engine::FieldVisitor& v) {
  v.Field("style", style_);
  v.Field("relativeSize", relativeSize_);
  v.Field("borderPadding", borderPadding_);
  v.Field("container", container_);
  v.Field("initialSize", initialSize_);
}

}  // namespace gui
