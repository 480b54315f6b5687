/*
 * Draws one texture over the widget's rectangle, asking the canvas for it at the size it covers in
 * pixels.
 */
#include "platform/gui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldVisitor.h"

namespace gui {

void Image::OnDraw(const DrawContext& context) {
  if (texture_.empty()) return;
  Rect r = localRect();
  // At least one pixel, even when the scale shrinks the image to nothing: 100 units at scale 0.004
  // round to 0 and become 1.
  int width = std::max(1, static_cast<int>(std::lround(r.Width() * context.toPixels.ScaleX())));
  int height = std::max(1, static_cast<int>(std::lround(r.Height() * context.toPixels.ScaleY())));
  render::TextureView view = context.canvas.ImageTexture(texture_, width, height, rasterSize_.Next(width, height));
  DrawTextureQuad(context, view, {0, 0, 1, 1}, r, context.color);
}

void Image::VisitFields(engine::FieldVisitor& v) {
  Widget::VisitFields(v);
  v.Field("texture", texture_);
}

}  // namespace gui
