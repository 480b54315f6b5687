/*
 * Turns linear progress into eased progress with closed formulas: ApplyEasing clamps, then picks
 * the shape by member, and the In forms of bounce and back mirror their Out forms.
 */
#include "platform/gui/Easing.h"

#include <algorithm>
#include <cmath>

namespace gui {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// The usual overshoot of the back shapes (about 10 %).
constexpr float kBack = 1.70158f;

// Four parabolas of equal curvature that meet at height 1. As 2.75 squared is 7.5625, the first
// reaches 1 at t = 1/2.75; the second dips to 0.75 at 1.5/2.75.
float BounceOut(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

}  // namespace

float ApplyEasing(Easing easing, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (easing) {
    case Easing::Linear: return t;
    case Easing::EaseIn: return 1 - std::cos(t * kPi / 2);
    case Easing::EaseOut: return std::sin(t * kPi / 2);
    case Easing::EaseInOut: return (1 - std::cos(t * kPi)) / 2;
    case Easing::BounceIn: return 1 - BounceOut(1 - t);
    case Easing::BounceOut: return BounceOut(t);
    // Negative until t passes 1.70158/2.70158, about 0.63, which is the pull back.
    case Easing::BackIn: return t * t * ((kBack + 1) * t - kBack);
    case Easing::BackOut: {
      float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
  }
  // A number that is no member eases linearly.
  return t;
}

std::string_view EasingName(Easing easing) {
  switch (easing) {
    case Easing::Linear: return "Linear";
    case Easing::EaseIn: return "EaseIn";
    case Easing::EaseOut: return "EaseOut";
    case Easing::EaseInOut: return "EaseInOut";
    case Easing::BounceIn: return "BounceIn";
    case Easing::BounceOut: return "BounceOut";
    case Easing::BackIn: return "BackIn";
    case Easing::BackOut: return "BackOut";
  }
  return {};
}

}  // namespace gui
