// Easing: the named ease functions a tween can shape its progress with, each mapping 0..1 to
// 0..1 (the back and bounce shapes leave that range on the way, ending exactly on 0 and 1).
// Templates store the member's number.
#pragma once

#include <string_view>

namespace gui {

enum class Easing {
  Linear = 0,
  EaseIn = 1,     // slow start
  EaseOut = 2,    // slow end
  EaseInOut = 3,  // slow start and end
  BounceIn = 4,   // bounces before leaving
  BounceOut = 5,  // bounces on arrival
  BackIn = 6,     // pulls back before leaving
  BackOut = 7,    // overshoots and settles
};

// The eased progress for a linear progress t (clamped to 0..1 first).
float ApplyEasing(Easing easing, float t);

// The member's name ("EaseOut"); empty for a number that is no member.
std::string_view EasingName(Easing easing);

}  // namespace gui
