// KeyCurve: how a timeline moves from one key to the next: straight (linear), holding the
// key's value until the next key (stepped), or along a cubic bezier from (0, 0) to (1, 1)
// whose two control points shape the ease (x is time, y is progress, both 0..1).
#pragma once

namespace skeleton {

enum class CurveType { Linear = 0, Stepped = 1, Bezier = 2 };

struct KeyCurve {
  CurveType type = CurveType::Linear;
  // Control points of a bezier; x must lie within 0..1 so that time never runs backwards.
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

  // Progress (0 at this key, 1 at the next) at `t`, the fraction of the time between them.
  float Apply(float t) const;

  static KeyCurve Bezier(float cx1, float cy1, float cx2, float cy2) { return {CurveType::Bezier, cx1, cy1, cx2, cy2}; }
};

}  // namespace skeleton
