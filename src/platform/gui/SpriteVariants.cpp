/*
 * Makes recoloured copies of sprites by rewriting the colours in their SVG text and parsing it
 * again. Grey and Silhouette differ only in the colour function, and each keeps its own map, keyed
 * by the original's address.
 */
#include "platform/gui/SpriteVariants.h"

#include <memory>
#include <unordered_map>

#include "platform/engine/Log.h"
#include "platform/gui/SvgRecolor.h"
#include "platform/render/Atlas.h"

namespace gui {

namespace {

using VariantMap = std::unordered_map<const render::AtlasSprite*, std::unique_ptr<const render::AtlasSprite>>;

// A copy that cannot be made (it should not happen: only colours change) shows the original.
const render::AtlasSprite& Variant(VariantMap& made, const render::AtlasSprite& sprite,
                                   const SvgRecolor::ColorMap& map) {
  auto it = made.find(&sprite);
  if (it == made.end()) {
    std::unique_ptr<const render::AtlasSprite> copy;
    if (auto image = render::SvgDocument::Parse(SvgRecolor::Recolor(sprite.image.Text(), map)))
      copy = std::make_unique<const render::AtlasSprite>(
          render::AtlasSprite{sprite.name, sprite.size, sprite.border, std::move(*image)});
    else
      engine::Log::Error("sprite ", sprite.name, " could not be recoloured; drawn as it is");
    // A failed copy is stored as null, so the work and the log line are not repeated. The copies
    // live on the heap, so references handed out survive the map's growth.
    it = made.emplace(&sprite, std::move(copy)).first;
  }
  return it->second ? *it->second : sprite;
}

}  // namespace

// Pure red (1, 0, 0) becomes 0.299 in all three channels.
engine::Color SpriteVariants::GreyOf(engine::Color c) {
  // The luminance weights of video (BT.601), as grey shaders usually take them.
  float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return {y, y, y, c.a};
}

const render::AtlasSprite& SpriteVariants::Grey(const render::AtlasSprite& sprite) {
  static VariantMap made;
  return Variant(made, sprite, &GreyOf);
}

const render::AtlasSprite& SpriteVariants::Silhouette(const render::AtlasSprite& sprite) {
  static VariantMap made;
  // The recolouring writes no alpha; opacity attributes in the SVG stay as they were.
  return Variant(made, sprite, [](engine::Color c) { return engine::Color{1, 1, 1, c.a}; });
}

}  // namespace gui
