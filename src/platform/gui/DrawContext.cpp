#include "platform/gui/DrawContext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gui {

namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f); }

}  // namespace

void DrawTextureQuad(const DrawContext& context, const render::TextureView& texture, const Rect& source,
                     const Rect& target, engine::Color color) {
  if (!texture || color.a <= 0) return;
  const Affine2D& m = context.toPixels;
  engine::Vec2 p0 = m.Apply({target.xMin, target.yMax}), p1 = m.Apply({target.xMax, target.yMin});
  if (m.IsAxisAligned() && p0.x <= p1.x && p0.y <= p1.y) {
    // Whole pixels: a texture rasterised at the shown size is then copied 1:1.
    float x0 = std::round(p0.x), y0 = std::round(p0.y), x1 = std::round(p1.x), y1 = std::round(p1.y);
    auto tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    render::RectF src{std::round(source.xMin * tw), std::round(source.yMin * th), std::round(source.Width() * tw),
                      std::round(source.Height() * th)};
    context.canvas.DrawTexture(texture, src, {x0, y0, x1 - x0, y1 - y0}, color);
    return;
  }
  std::array<engine::Vec2, 4> corners{m.Apply({target.xMin, target.yMax}), m.Apply({target.xMax, target.yMax}),
                                      m.Apply({target.xMax, target.yMin}), m.Apply({target.xMin, target.yMin})};
  std::array<engine::Vec2, 4> uv{engine::Vec2{source.xMin, source.yMin},
                                 {source.xMax, source.yMin},
                                 {source.xMax, source.yMax},
                                 {source.xMin, source.yMax}};
  std::array<render::Vertex, 4> vertices;
  for (size_t i = 0; i < 4; ++i)
    vertices[i] = {corners[i].x,  corners[i].y,  Byte(color.r), Byte(color.g),
                   Byte(color.b), Byte(color.a), uv[i].x,       uv[i].y};
  static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
  context.canvas.DrawTriangles(texture, vertices, kIndices);
}

}  // namespace gui
