#include "platform/gui/RadialFill.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gui {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kQuarter = kPi / 2;
// A unit coordinate this close to 0, ½ or 1 lies on the quarters' grid (sin and cos of whole
// quarters are not exact in floats).
constexpr float kOnGrid = 1e-4f;

// Where the ray from the centre at `angle` (radians clockwise from up) leaves the unit square
// (y up).
engine::Vec2 EdgePoint(float angle) {
  float dx = std::sin(angle), dy = std::cos(angle);
  float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

// One axis of the rectangle in output pixels: its edges and middle on whole pixels, as a plain
// copy puts them, and what lies between them in proportion.
struct SnappedAxis {
  std::array<float, 3> grid;  // at 0, ½ and 1

  float At(float u) const {
    for (int i = 0; i < 3; ++i)
      if (std::abs(u - 0.5f * static_cast<float>(i)) < kOnGrid) return grid[static_cast<size_t>(i)];
    return u < 0.5f ? grid[0] + (grid[1] - grid[0]) * u * 2 : grid[1] + (grid[2] - grid[1]) * (u - 0.5f) * 2;
  }
};

// A whole quarter, clockwise from up: its unit rectangle (y up), mirrored when counterclockwise.
Rect QuarterOf(int quarter, bool counterClockwise) {
  float x0 = quarter < 2 ? 0.5f : 0, y0 = quarter == 0 || quarter == 3 ? 0.5f : 0;
  if (counterClockwise) x0 = 0.5f - x0;
  return {x0, y0, x0 + 0.5f, y0 + 0.5f};
}

}  // namespace

bool DrawRadialInQuarters(const DrawContext& context, const render::TextureView& texture, const Rect& r, float amount,
                          bool counterClockwise, engine::Color color) {
  const Affine2D& m = context.toPixels;
  auto pixel = [&](float u, float v) { return m.Apply({r.xMin + u * r.Width(), r.yMin + v * r.Height()}); };
  if (!m.IsAxisAligned() || pixel(0, 1).x > pixel(1, 0).x || pixel(0, 1).y > pixel(1, 0).y) return false;
  SnappedAxis xs{{std::round(pixel(0, 0).x), std::round(pixel(0.5f, 0).x), std::round(pixel(1, 0).x)}};
  SnappedAxis ys{{std::round(pixel(0, 0).y), std::round(pixel(0, 0.5f).y), std::round(pixel(0, 1).y)}};

  float sweep = std::clamp(amount, 0.0f, 1.0f) * 2 * kPi;
  int whole = std::min(4, static_cast<int>(sweep / kQuarter));
  for (int quarter = 0; quarter < whole; ++quarter) {
    Rect unit = QuarterOf(quarter, counterClockwise);
    Rect target{r.xMin + unit.xMin * r.Width(), r.yMin + unit.yMin * r.Height(), r.xMin + unit.xMax * r.Width(),
                r.yMin + unit.yMax * r.Height()};
    DrawTextureQuad(context, texture, {unit.xMin, 1 - unit.yMax, unit.xMax, 1 - unit.yMin}, target, color);
  }
  float start = static_cast<float>(whole) * kQuarter;
  if (whole >= 4 || sweep - start <= 0) return true;

  // The quarter the fill ends in: the centre, where the quarter starts, the corner if the fill
  // passes it, and where it ends.
  std::array<engine::Vec2, 4> corners{engine::Vec2{0.5f, 0.5f}, EdgePoint(start)};
  size_t count = 2;
  if (sweep > start + kQuarter / 2) corners[count++] = EdgePoint(start + kQuarter / 2);
  corners[count++] = EdgePoint(sweep);
  std::array<render::Vertex, 4> vertices;
  for (size_t i = 0; i < count; ++i) {
    engine::Vec2 p = corners[i];
    if (counterClockwise) p.x = 1 - p.x;
    vertices[i] = {xs.At(p.x),
                   ys.At(p.y),
                   engine::Color::Byte(color.r),
                   engine::Color::Byte(color.g),
                   engine::Color::Byte(color.b),
                   engine::Color::Byte(color.a),
                   p.x,
                   1 - p.y};
  }
  static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
  context.canvas.DrawTriangles(texture, std::span(vertices.data(), count), std::span(kIndices.data(), (count - 2) * 3));
  return true;
}

}  // namespace gui
