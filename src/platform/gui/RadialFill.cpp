#include "platform/gui/RadialFill.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gui {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kQuarter = kPi / 2;

// Where the ray from the centre at `angle` (radians clockwise from up) leaves the unit square
// (y up).
engine::Vec2 EdgePoint(float angle) {
  float dx = std::sin(angle), dy = std::cos(angle);
  float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

// A whole quarter, clockwise from up: its unit rectangle (y up), mirrored when counterclockwise.
Rect QuarterOf(int quarter, bool counterClockwise) {
  float x0 = quarter < 2 ? 0.5f : 0, y0 = quarter == 0 || quarter == 3 ? 0.5f : 0;
  if (counterClockwise) x0 = 0.5f - x0;
  return {x0, y0, x0 + 0.5f, y0 + 0.5f};
}

// The unit rectangle (y up) of the texture copied over the same part of `r`.
void DrawUnitRect(const DrawContext& context, const render::TextureView& texture, const Rect& r, const Rect& unit,
                  engine::Color color) {
  Rect target{r.xMin + unit.xMin * r.Width(), r.yMin + unit.yMin * r.Height(), r.xMin + unit.xMax * r.Width(),
              r.yMin + unit.yMax * r.Height()};
  DrawTextureQuad(context, texture, {unit.xMin, 1 - unit.yMax, unit.xMax, 1 - unit.yMin}, target, color);
}

}  // namespace

bool DrawRadialInQuarters(const DrawContext& context, const render::TextureView& texture, const Rect& r, float amount,
                          bool counterClockwise, engine::Color color) {
  const Affine2D& m = context.toPixels;
  auto pixel = [&](engine::Vec2 unit) { return m.Apply({r.xMin + unit.x * r.Width(), r.yMin + unit.y * r.Height()}); };
  if (!m.IsAxisAligned() || pixel({0, 1}).x > pixel({1, 0}).x || pixel({0, 1}).y > pixel({1, 0}).y) return false;

  float sweep = std::clamp(amount, 0.0f, 1.0f) * 2 * kPi;
  int whole = std::min(4, static_cast<int>(sweep / kQuarter));
  for (int quarter = 0; quarter < whole; ++quarter)
    DrawUnitRect(context, texture, r, QuarterOf(quarter, counterClockwise), color);
  float start = static_cast<float>(whole) * kQuarter;
  if (whole >= 4 || sweep - start <= 0) return true;

  // The quarter the fill ends in, from the centre: a triangle to where the quarter starts and
  // where the fill ends. Past the quarter's corner, the box from where it starts to where the
  // fill ends is all filled: copied, the triangle left below it.
  auto mirrored = [&](engine::Vec2 p) { return counterClockwise ? engine::Vec2{1 - p.x, p.y} : p; };
  engine::Vec2 from = mirrored(EdgePoint(start)), end = mirrored(EdgePoint(sweep));
  if (sweep > start + kQuarter / 2) {
    engine::Vec2 corner = mirrored(EdgePoint(start + kQuarter / 2));
    DrawUnitRect(context, texture, r,
                 {std::min({from.x, corner.x, end.x}), std::min({from.y, corner.y, end.y}),
                  std::max({from.x, corner.x, end.x}), std::max({from.y, corner.y, end.y})},
                 color);
    from = {from.x + end.x - corner.x, from.y + end.y - corner.y};
  }
  // Every corner on the whole pixel a copy's edge through it is put on.
  std::array<render::Vertex, 3> vertices;
  const std::array<engine::Vec2, 3> corners{engine::Vec2{0.5f, 0.5f}, from, end};
  for (size_t i = 0; i < 3; ++i) {
    engine::Vec2 at = pixel(corners[i]);
    vertices[i] = {std::round(at.x),
                   std::round(at.y),
                   engine::Color::Byte(color.r),
                   engine::Color::Byte(color.g),
                   engine::Color::Byte(color.b),
                   engine::Color::Byte(color.a),
                   corners[i].x,
                   1 - corners[i].y};
  }
  context.canvas.DrawTriangles(texture, vertices, {});
  return true;
}

}  // namespace gui
