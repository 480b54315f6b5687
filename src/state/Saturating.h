// Saturating: the one step up of the counters the game keeps between runs (launches, videos
// watched, windows closed). A counter at its type's maximum stays there: a stored value can be
// anything an edited or damaged save holds, and a signed overflow is undefined behaviour.
#pragma once

#include <concepts>
#include <limits>

namespace Saturating {

template <std::integral I>
constexpr I Increment(I value) {
  return value == std::numeric_limits<I>::max() ? value : static_cast<I>(value + 1);
}

}  // namespace Saturating
