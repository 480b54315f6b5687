#include "platform/skeleton/KeyCurve.h"

#include <algorithm>
#include <cmath>

namespace skeleton {

namespace {

// One coordinate of the bezier from 0 through p1, p2 to 1.
float BezierAt(float s, float p1, float p2) {
  float u = 1 - s;
  return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

}  // namespace

float KeyCurve::Apply(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (type) {
    case CurveType::Linear: return t;
    case CurveType::Stepped: return t >= 1 ? 1.0f : 0.0f;
    case CurveType::Bezier: break;
  }
  // x(s) rises monotonically when both control x lie in 0..1, so bisection finds the s
  // whose x is t; 24 halvings are below float precision.
  float lo = 0, hi = 1;
  for (int i = 0; i < 24; ++i) {
    float mid = (lo + hi) / 2;
    (BezierAt(mid, cx1, cx2) < t ? lo : hi) = mid;
  }
  return BezierAt((lo + hi) / 2, cy1, cy2);
}

}  // namespace skeleton
