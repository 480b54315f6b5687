// ParticleWidget: draws the ParticleSystem on its object, each particle a sprite of the
// renderer's atlas (a white square without one) at its size, rotation and colour, tinted by
// the widget's colour and faded with its panels. It is a layer of its own in the draw order:
// placed among the panels by the renderer's sorting order and, at an equal order, right after
// the panel it sits in. It has no area of its own (its particles go where they fly), so it is
// never culled and takes no clicks. The material's look applies (grey; cut to its scroll panel
// for "Custom/ScrollClipAdditive"); particles are otherwise not cut by panels. Additive
// materials are blended like the rest while the canvas has no additive mode.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/DrawContext.h"
#include "platform/gui/Widget.h"
#include "platform/render/Rect.h"

namespace engine {
class ParticleSystem;
}
namespace render {
class Atlas;
struct AtlasSprite;
}  // namespace render

namespace gui {

class ParticleWidget : public Widget {
 public:
  ParticleWidget() { SetDimensions(0, 0); }

  // The system drawn: the one on the same object; null when there is none.
  engine::ParticleSystem* system() const;

 protected:
  void OnDraw(const DrawContext& context) override;

 private:
  const render::AtlasSprite* FindSprite(const std::string& atlas, const std::string& sprite);
  // The texture with the particles' colour baked in (their alpha aside) when they all share one
  // that has held for a few frames; empty otherwise.
  render::TextureView SteadyColourTexture(const DrawContext& context, const engine::ParticleSystem& particles,
                                          const render::TextureView& texture);

  // The sprite looked up for the renderer's atlas and sprite name, again only when they change.
  std::string atlasName_;
  std::string spriteName_;
  std::shared_ptr<const render::Atlas> atlas_;
  const render::AtlasSprite* sprite_ = nullptr;
  bool looked_ = false;
  TintMemory colour_;
  // Kept between frames for their memory.
  std::vector<render::Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace gui
