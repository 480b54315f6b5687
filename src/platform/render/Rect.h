// Rectangles in window pixels (y down, origin at the top left), and the vertex of a textured
// triangle, as the drawing backend takes them.
#pragma once

#include <algorithm>
#include <cstdint>

namespace render {

struct RectF {
  float x = 0, y = 0, width = 0, height = 0;

  float Right() const { return x + width; }
  float Bottom() const { return y + height; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool Contains(float px, float py) const { return px >= x && px < Right() && py >= y && py < Bottom(); }
  bool Overlaps(const RectF& o) const { return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom(); }
  RectF Intersect(const RectF& o) const {
    float left = std::max(x, o.x), top = std::max(y, o.y);
    float right = std::min(Right(), o.Right()), bottom = std::min(Bottom(), o.Bottom());
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
  }
  friend bool operator==(const RectF&, const RectF&) = default;
};

struct RectI {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const RectI&, const RectI&) = default;
};

// Position in pixels, colour as bytes, texture coordinates in 0..1 (laid out as SDL's vertex).
struct Vertex {
  float x = 0, y = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

}  // namespace render
