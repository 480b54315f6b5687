// AdPalette: the colours of the simulated ad network's creatives, shared by the banner, the
// full-screen overlay and the shapes they are drawn with, so the two formats look like one
// network's.
#pragma once

#include "platform/engine/Math.h"

namespace sdk::ad_palette {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kInk{0.17f, 0.18f, 0.26f, 1};
constexpr engine::Color kChipYellow{0.98f, 0.96f, 0.0f, 1};
constexpr engine::Color kGreen{0.38f, 0.79f, 0.16f, 1};
constexpr engine::Color kDarkGreen{0.24f, 0.56f, 0.10f, 1};
constexpr engine::Color kSun{1.0f, 0.96f, 0.55f, 1};
constexpr engine::Color kRed{0.91f, 0.29f, 0.29f, 1};
// The banner's strip.
constexpr engine::Color kStripTop{0.25f, 0.66f, 0.96f, 1};
constexpr engine::Color kStripBottom{0.12f, 0.16f, 0.23f, 1};
// The overlay: what covers the game, and the skies of its two creatives.
constexpr engine::Color kBackdrop{0.055f, 0.067f, 0.094f, 1};
constexpr engine::Color kShade{0, 0, 0, 0.55f};
constexpr engine::Color kVideoSky{0.56f, 0.36f, 0.97f, 1};
constexpr engine::Color kVideoDusk{1.0f, 0.63f, 0.18f, 1};
constexpr engine::Color kInterstitialSky{0.25f, 0.66f, 0.96f, 1};
constexpr engine::Color kInterstitialDusk{0.74f, 0.92f, 1.0f, 1};

}  // namespace sdk::ad_palette
