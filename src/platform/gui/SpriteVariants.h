// SpriteVariants: recoloured copies of atlas sprites for the looks materials ask for: grey by
// luminance, and a white silhouette (every painted part white, its coverage and opacity kept)
// that a light band is cut from. Each is made once from the sprite's SVG and kept for the
// process, as the atlases are, so the canvas rasterises and caches it like any other sprite
// and drawing it costs what drawing the original does. Main thread only.
#pragma once

#include "platform/engine/Math.h"

namespace render {
struct AtlasSprite;
}

namespace gui {

class SpriteVariants {
 public:
  static const render::AtlasSprite& Grey(const render::AtlasSprite& sprite);
  static const render::AtlasSprite& Silhouette(const render::AtlasSprite& sprite);

  // The grey of the same luminance, alpha kept.
  static engine::Color GreyOf(engine::Color color);
};

}  // namespace gui
