#include "platform/gui/DrawContext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gui {

namespace {

// A corner of the band's polygons: a local point and the band coordinate there.
struct BandPoint {
  engine::Vec2 p;
  float f = 0;
};

// The part of a convex polygon where f ≥ bound (or ≤ bound when `below`); f is linear, so the
// crossing points carry it exactly. At most 4 + 2 corners come in, one more goes out.
int ClipPolygon(const BandPoint* in, int count, BandPoint* out, float bound, bool below) {
  int n = 0;
  // Points exactly on the bound count as inside, so both strips include the centre line.
  auto inside = [&](const BandPoint& q) { return below ? q.f <= bound : q.f >= bound; };
  for (int i = 0; i < count; ++i) {
    const BandPoint& a = in[i];
    const BandPoint& b = in[(i + 1) % count];
    if (inside(a)) out[n++] = a;
    if (inside(a) != inside(b)) {
      // One end is inside and the other is not, so their f values differ and the divisor is not
      // zero. From f = 0 to 0.8 with bound 0.2, t is 0.25.
      float t = (bound - a.f) / (b.f - a.f);
      out[n++] = {{a.p.x + (b.p.x - a.p.x) * t, a.p.y + (b.p.y - a.p.y) * t}, bound};
    }
  }
  return n;
}

constexpr float kDegreesPerRadian = 180 / 3.14159265358979323846f;

// The source part in the texture's pixels.
render::RectF SourcePixels(const render::TextureView& texture, const Rect& source) {
  auto tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
  return {std::round(source.xMin * tw), std::round(source.yMin * th), std::round(source.Width() * tw),
          std::round(source.Height() * th)};
}

// A quad the transform turns (and scales, even mirrors) but does not shear, or so little that
// no corner moves by more than half a pixel: one turned copy, on the line halfway between its
// two sides' directions, its size and centre on whole pixels (where the renderer puts a turned
// copy down anyway, the centre then within half a pixel of its place). False for a sheared or
// tiny quad.
bool DrawTurnedQuad(const DrawContext& context, const render::TextureView& texture, const Rect& source,
                    const Rect& target, engine::Color color) {
  const Affine2D& m = context.toPixels;
  engine::Vec2 topLeft = m.Apply({target.xMin, target.yMax}), topRight = m.Apply({target.xMax, target.yMax});
  engine::Vec2 bottomLeft = m.Apply({target.xMin, target.yMin});
  engine::Vec2 across{topRight.x - topLeft.x, topRight.y - topLeft.y};
  engine::Vec2 down{bottomLeft.x - topLeft.x, bottomLeft.y - topLeft.y};
  float width = std::hypot(across.x, across.y), height = std::hypot(down.x, down.y);
  if (width < 1 || height < 1) return false;
  engine::Vec2 u{across.x / width, across.y / width}, v{down.x / height, down.y / height};
  // The shear: the cosine of the angle between the sides, which moves the far corners by about
  // a quarter of it times the sides' lengths.
  if (std::abs(u.x * v.x + u.y * v.y) * (width + height) > 2) return false;
  // Down runs a quarter turn clockwise from across unless the quad is mirrored.
  bool flipped = u.x * v.y - u.y * v.x < 0;
  engine::Vec2 downTurnedBack = flipped ? engine::Vec2{-v.y, v.x} : engine::Vec2{v.y, -v.x};
  float degrees = std::atan2(u.y + downTurnedBack.y, u.x + downTurnedBack.x) * kDegreesPerRadian;
  engine::Vec2 centre = m.Apply({(target.xMin + target.xMax) / 2, (target.yMin + target.yMax) / 2});
  float w = std::round(width), h = std::round(height);
  render::RectF box{std::round(centre.x - w / 2), std::round(centre.y - h / 2), w, h};
  context.canvas.DrawTextureTurned(texture, SourcePixels(texture, source), box, degrees, flipped, color);
  return true;
}

}  // namespace

bool TintMemory::Steady(engine::Color c) {
  uint32_t packed = c.PackedArgb();
  if (draws_ == 0 || packed != color_) color_ = packed, draws_ = 0;
  draws_ = std::min(draws_ + 1, kSteadyDraws);
  return draws_ >= kSteadyDraws;
}

void DrawTextureQuad(const DrawContext& context, const render::TextureView& texture, const Rect& source,
                     const Rect& target, engine::Color color) {
  if (!texture || color.a <= 0) return;
  const Affine2D& m = context.toPixels;
  engine::Vec2 p0 = m.Apply({target.xMin, target.yMax}), p1 = m.Apply({target.xMax, target.yMin});
  if (m.IsAxisAligned() && p0.x <= p1.x && p0.y <= p1.y) {
    // Whole pixels: a texture rasterised at the shown size is then copied 1:1.
    float x0 = std::round(p0.x), y0 = std::round(p0.y), x1 = std::round(p1.x), y1 = std::round(p1.y);
    context.canvas.DrawTexture(texture, SourcePixels(texture, source), {x0, y0, x1 - x0, y1 - y0}, color);
    return;
  }
  if (DrawTurnedQuad(context, texture, source, target, color)) return;
  std::array<engine::Vec2, 4> corners{m.Apply({target.xMin, target.yMax}), m.Apply({target.xMax, target.yMax}),
                                      m.Apply({target.xMax, target.yMin}), m.Apply({target.xMin, target.yMin})};
  std::array<engine::Vec2, 4> uv{engine::Vec2{source.xMin, source.yMin},
                                 {source.xMax, source.yMin},
                                 {source.xMax, source.yMax},
                                 {source.xMin, source.yMax}};
  std::array<render::Vertex, 4> vertices;
  for (size_t i = 0; i < 4; ++i)
    vertices[i] = {corners[i].x,
                   corners[i].y,
                   engine::Color::Byte(color.r),
                   engine::Color::Byte(color.g),
                   engine::Color::Byte(color.b),
                   engine::Color::Byte(color.a),
                   uv[i].x,
                   uv[i].y};
  static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
  context.canvas.DrawTriangles(texture, vertices, kIndices);
}

void DrawTextureBand(const DrawContext& context, const render::TextureView& texture, const Rect& source,
                     const Rect& target, const Rect& across, const LightBand& band) {
  if (!texture || band.halfWidth <= 0 || target.Width() <= 0 || target.Height() <= 0 || across.Width() <= 0 ||
      across.Height() <= 0)
    return;
  auto bandAt = [&](engine::Vec2 p) {
    return (p.x - across.xMin) / across.Width() + band.slant * ((p.y - across.yMin) / across.Height() - 0.5f);
  };
  std::array<BandPoint, 4> quad;
  const engine::Vec2 corners[4] = {
      {target.xMin, target.yMin}, {target.xMax, target.yMin}, {target.xMax, target.yMax}, {target.xMin, target.yMax}};
  for (size_t i = 0; i < 4; ++i) quad[i] = {corners[i], bandAt(corners[i])};

  // Two strips, rising to the centre line and falling from it: the fade is linear in each,
  // which the vertex colours reproduce exactly.
  std::array<render::Vertex, 16> vertices;
  std::array<int, 42> indices;
  int vertexCount = 0, indexCount = 0;
  const float strips[2][2] = {{band.center - band.halfWidth, band.center}, {band.center, band.center + band.halfWidth}};
  for (const auto& strip : strips) {
    BandPoint first[6], second[7];
    int n = ClipPolygon(quad.data(), 4, first, strip[0], false);
    n = ClipPolygon(first, n, second, strip[1], true);
    if (n < 3) continue;
    int base = vertexCount;
    for (int i = 0; i < n; ++i) {
      const BandPoint& q = second[i];
      float fade = std::max(0.0f, 1 - std::abs(q.f - band.center) / band.halfWidth);
      engine::Vec2 pixel = context.toPixels.Apply(q.p);
      float u = source.xMin + (q.p.x - target.xMin) / target.Width() * source.Width();
      float v = source.yMin + (target.yMax - q.p.y) / target.Height() * source.Height();
      vertices[static_cast<size_t>(vertexCount++)] = {pixel.x,
                                                      pixel.y,
                                                      engine::Color::Byte(band.color.r),
                                                      engine::Color::Byte(band.color.g),
                                                      engine::Color::Byte(band.color.b),
                                                      engine::Color::Byte(band.color.a * fade * context.color.a),
                                                      u,
                                                      v};
    }
    for (int i = 1; i + 1 < n; ++i)
      for (int index : {base, base + i, base + i + 1}) indices[static_cast<size_t>(indexCount++)] = index;
  }
  if (indexCount == 0) return;
  context.canvas.DrawTriangles(texture, std::span(vertices.data(), static_cast<size_t>(vertexCount)),
                               std::span(indices.data(), static_cast<size_t>(indexCount)));
}

}  // namespace gui
