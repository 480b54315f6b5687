/*
 * Fits one rectangle into another twice, the device screen into the output and then the reference
 * layout into that screen, keeping the resulting screen rectangle and scale. The conversions both
 * ways rest on these two values.
 */
#include "platform/gui/Viewport.h"

#include <algorithm>

namespace gui {

Viewport::Viewport(int outputWidth, int outputHeight, int screenWidth, int screenHeight, int referenceWidth,
                   int referenceHeight) {
  auto fit = [](float outerW, float outerH, float innerW, float innerH) {
    return innerW > 0 && innerH > 0 ? std::min(outerW / innerW, outerH / innerH) : 1.0f;
  };
  float ow = static_cast<float>(outputWidth), oh = static_cast<float>(outputHeight);
  float sw = static_cast<float>(screenWidth > 0 ? screenWidth : outputWidth);
  float sh = static_cast<float>(screenHeight > 0 ? screenHeight : outputHeight);
  float toOutput = fit(ow, oh, sw, sh);
  // Half the leftover goes to each side: a 1080 × 1920 screen in a 1920 × 1080 output scales by
  // 0.5625 to 607.5 × 1080, at x 656.25.
  screen_ = {(ow - sw * toOutput) / 2, (oh - sh * toOutput) / 2, sw * toOutput, sh * toOutput};
  pixelsPerUnit_ =
      fit(screen_.width, screen_.height, static_cast<float>(referenceWidth), static_cast<float>(referenceHeight));
  // A zero-sized output gives scale 0, by which VisibleSize and ToUnits would divide.
  if (!(pixelsPerUnit_ > 0)) pixelsPerUnit_ = 1;
}

engine::Vec2 Viewport::VisibleSize() const { return {screen_.width / pixelsPerUnit_, screen_.height / pixelsPerUnit_}; }

Affine2D Viewport::UnitsToPixels() const {
  return {pixelsPerUnit_, 0, 0, -pixelsPerUnit_, screen_.x + screen_.width / 2, screen_.y + screen_.height / 2};
}

// The inverse of UnitsToPixels, y flip included; the two must change together.
engine::Vec2 Viewport::ToUnits(engine::Vec2 pixels) const {
  return {(pixels.x - screen_.x - screen_.width / 2) / pixelsPerUnit_,
          -(pixels.y - screen_.y - screen_.height / 2) / pixelsPerUnit_};
}

}  // namespace gui
