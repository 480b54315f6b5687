// Geometry of the UI toolkit: rectangles in UI units (y up) and the 2D affine transforms that
// carry an object's local units to the window's pixels. The UI is flat: an object's transform
// is taken in the xy plane (z and the depth it would give are ignored).
#pragma once

#include <cmath>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace gui {

// A rectangle in UI units, y up.
struct Rect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

  float Width() const { return xMax - xMin; }
  float Height() const { return yMax - yMin; }
  engine::Vec2 Center() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }
  bool Contains(engine::Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  engine::Vec2 Apply(engine::Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // This transform after `inner` (inner acts first).
  Affine2D operator*(const Affine2D& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  std::optional<Affine2D> Inverse() const {
    float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return std::nullopt;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Affine2D{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // No rotation or shear: rectangles stay rectangles with sides along the axes.
  bool IsAxisAligned() const { return std::abs(b) < 1e-6f && std::abs(c) < 1e-6f; }
  // How long one unit along x and along y becomes.
  float ScaleX() const { return std::hypot(a, b); }
  float ScaleY() const { return std::hypot(c, d); }

  // The object's own position, rotation and scale (applied scale first, as the engine does).
  static Affine2D Local(const engine::GameObject& object) {
    engine::Vec3 p = object.localPosition(), s = object.localScale(), e = object.localEulerAngles();
    if (e.x == 0 && e.y == 0 && e.z == 0) return {s.x, 0, 0, s.y, p.x, p.y};
    engine::Rotation r = engine::Rotation::FromEuler(e);
    return {r.m[0][0] * s.x, r.m[1][0] * s.x, r.m[0][1] * s.y, r.m[1][1] * s.y, p.x, p.y};
  }
  // From the object's local units to the space of `ancestor`'s children (the ancestor's own
  // transform excluded); the whole chain up to the scene root when the ancestor is null.
  static Affine2D Between(const engine::GameObject& object, const engine::GameObject* ancestor) {
    Affine2D m = Local(object);
    for (const engine::GameObject* o = object.Parent(); o && o != ancestor; o = o->Parent()) m = Local(*o) * m;
    return m;
  }
};

}  // namespace gui
