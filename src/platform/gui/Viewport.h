// Viewport: where a root's UI lands in the output. The simulated device's screen is fitted
// into the output keeping its aspect (letterboxed), and the reference layout (1080 × 1920 units)
// is fitted into that screen; UI units have their origin at the screen's centre, y up.
#pragma once

#include "platform/engine/Math.h"
#include "platform/gui/Geometry.h"
#include "platform/render/Rect.h"

namespace gui {

class Viewport {
 public:
  Viewport() = default;
  Viewport(int outputWidth, int outputHeight, int screenWidth, int screenHeight, int referenceWidth,
           int referenceHeight);

  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // The device screen inside the output, in pixels; outside it are the letterbox bars.
  const render::RectF& ScreenRect() const { return screen_; }
  // The screen's size in UI units (the reference size, longer along the axis it has room on).
  engine::Vec2 VisibleSize() const;

  engine::Vec2 ToPixels(engine::Vec2 units) const { return UnitsToPixels().Apply(units); }
  engine::Vec2 ToUnits(engine::Vec2 pixels) const;
  Affine2D UnitsToPixels() const;

 private:
  render::RectF screen_{0, 0, 1080, 1920};
  float pixelsPerUnit_ = 1;
};

}  // namespace gui
