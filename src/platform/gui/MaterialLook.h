// MaterialLook: what a material asks of the toolkit's drawing. Shaders are names the game
// gives; the toolkit gives the ones it knows their looks on the software renderer:
//   "UI/Sprite/Gray", "Custom/Gray": grey by luminance (a grey copy of the sprite, made once);
//   "Custom/ScrollClipAdditive": particles cut to "_Area" (x0, y0, x1, y1 in world units) or
//       else to the clip of the panels they are in; other particle materials are not cut by
//       panels. It and other shaders named "...Additive" are marked additive, for a canvas
//       that can add (the canvas blends every texture so far);
//   "_IsOpenFlowLight" not 0: a band of light across the sprite, its centre line at
//       "_FlowLightOffset" (0 at the sprite's left edge, 1 at its right), "_FlowLightWidth"
//       wide, in the colour "_FlowLightColor" (r, g, b, a).
// Anything else draws as without a material.
#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Material.h"
#include "platform/gui/DrawContext.h"

namespace gui {

struct MaterialLook {
  static constexpr std::string_view kGrayShader = "UI/Sprite/Gray";
  static constexpr std::string_view kCustomGrayShader = "Custom/Gray";
  static constexpr std::string_view kScrollClipAdditiveShader = "Custom/ScrollClipAdditive";
  static constexpr std::string_view kFlowLightOffset = "_FlowLightOffset";
  static constexpr std::string_view kIsOpenFlowLight = "_IsOpenFlowLight";
  static constexpr std::string_view kFlowLightWidth = "_FlowLightWidth";
  static constexpr std::string_view kFlowLightColor = "_FlowLightColor";
  static constexpr std::string_view kArea = "_Area";

  bool grey = false;
  bool additive = false;
  bool clipped = false;              // cut to `area`, or to its panels' clip without one
  std::optional<engine::Vec4> area;  // world units: x0, y0, x1, y1
  std::optional<LightBand> band;

  // The look of a material; the plain look for none.
  static MaterialLook Of(const engine::Material* material);
};

}  // namespace gui
