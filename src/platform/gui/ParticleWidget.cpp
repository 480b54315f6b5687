#include "platform/gui/ParticleWidget.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/gui/DrawContext.h"
#include "platform/gui/MaterialLook.h"
#include "platform/gui/SpriteVariants.h"
#include "platform/render/Atlas.h"

namespace gui {

namespace {

constexpr float kDegrees = 3.14159265358979323846f / 180;
// Particles are small; a raster larger than this would only cost memory.
constexpr int kLargestRaster = 256;

// What a particle without a sprite is: a white square, tinted by its colour. A texture rather
// than bare triangles, so that it blends like every sprite.
const render::AtlasSprite& PlainSquare() {
  static const render::AtlasSprite square{
      "ParticleSquare",
      {8, 8},
      {},
      *render::SvgDocument::Parse(R"(<svg width="8" height="8"><rect width="8" height="8" fill="#FFFFFF"/></svg>)")};
  return square;
}

}  // namespace

render::TextureView ParticleWidget::SteadyColourTexture(const DrawContext& context,
                                                        const engine::ParticleSystem& particles,
                                                        const render::TextureView& texture) {
  // One colour for all (its alpha aside), held for a few frames: worth a copy with it baked in.
  engine::Color shared{};
  bool first = true;
  for (const engine::Particle& p : particles.particles()) {
    engine::Color c = particles.ColorOf(p);
    c = {c.r * context.color.r, c.g * context.color.g, c.b * context.color.b, 1};
    if (!first && c.PackedArgb() != shared.PackedArgb()) return {};
    shared = c, first = false;
  }
  if (first || !colour_.Steady(shared)) return {};
  return context.canvas.TintedTexture(texture, shared);
}

engine::ParticleSystem* ParticleWidget::system() const {
  return gameObject() ? gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
}

const render::AtlasSprite* ParticleWidget::FindSprite(const std::string& atlas, const std::string& sprite) {
  // A failed lookup is remembered as well, so a missing sprite is logged once per change of names
  // and not in every frame.
  if (looked_ && atlas == atlasName_ && sprite == spriteName_) return sprite_;
  looked_ = true;
  atlasName_ = atlas, spriteName_ = sprite;
  sprite_ = nullptr;
  if (atlas.empty() || sprite.empty()) return nullptr;
  // The atlas is held along with the sprite, because sprite_ points into it.
  atlas_ = render::Atlas::Find(atlas);
  if (atlas_) sprite_ = atlas_->FindSprite(sprite);
  if (!sprite_) engine::Log::Error("particle sprite ", sprite, " not found in atlas ", atlas);
  return sprite_;
}

void ParticleWidget::OnDraw(const DrawContext& context) {
  engine::ParticleSystem* particles = system();
  if (!particles || particles->particles().empty()) return;
  const engine::ParticleRenderer& renderer = particles->renderer();
  MaterialLook look = MaterialLook::Of(renderer.sharedMaterial().get());

  const render::AtlasSprite* found = FindSprite(renderer.atlas(), renderer.spriteName());
  const render::AtlasSprite& sprite = found ? *found : PlainSquare();
  const render::AtlasSprite& shown = look.grey ? SpriteVariants::Grey(sprite) : sprite;
  // One raster at the sprite's own size for every particle; the renderer scales it.
  int width = std::clamp(static_cast<int>(std::lround(sprite.size.x * context.toPixels.ScaleX())), 1, kLargestRaster);
  int height = std::clamp(static_cast<int>(std::lround(sprite.size.y * context.toPixels.ScaleY())), 1, kLargestRaster);
  render::TextureView texture = context.canvas.SpriteTexture(shown, width, height, render::RasterMatch::Exact);
  if (!texture) return;

  vertices_.clear();
  indices_.clear();
  const Affine2D& m = context.toPixels;
  const engine::Color& tint = context.color;
  static constexpr engine::Vec2 kCorners[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
  static constexpr engine::Vec2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  bool blended = !look.additive;
  render::TextureView baked =
      blended && !look.grey ? SteadyColourTexture(context, *particles, texture) : render::TextureView{};
  for (const engine::Particle& p : particles->particles()) {
    engine::Color c = particles->ColorOf(p);
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    if (look.grey) c = SpriteVariants::GreyOf(c);
    if (c.a <= 0) continue;
    float size = particles->SizeOf(p);
    float cs = std::cos(p.rotation * kDegrees) * size, sn = std::sin(p.rotation * kDegrees) * size;
    // Copied one by one (turned when it turns), which costs the software renderer a fraction of
    // the triangles, and damages only where each particle is; added light stays in triangles.
    if (blended) {
      DrawContext own{context.canvas, m * Affine2D{cs, sn, -sn, cs, p.position.x, p.position.y}, c, context.clip};
      if (baked) c = {1, 1, 1, c.a};
      DrawTextureQuad(own, baked ? baked : texture, {0, 0, 1, 1}, {-0.5f, -0.5f, 0.5f, 0.5f}, c);
      continue;
    }
    auto base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
      engine::Vec2 k = kCorners[i];
      engine::Vec2 pixel = m.Apply({p.position.x + k.x * cs - k.y * sn, p.position.y + k.x * sn + k.y * cs});
      vertices_.push_back({pixel.x, pixel.y, engine::Color::Byte(c.r), engine::Color::Byte(c.g),
                           engine::Color::Byte(c.b), engine::Color::Byte(c.a), kUv[i].x, kUv[i].y});
    }
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  context.canvas.DrawTriangles(texture, vertices_, indices_,
                               look.additive ? render::BlendMode::Add : render::BlendMode::Blend);
}

}  // namespace gui
