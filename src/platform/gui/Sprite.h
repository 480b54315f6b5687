// Sprite: a widget that shows one sprite of an atlas: stretched over its rectangle (simple),
// with its borders kept at their size (sliced), or partly, by a fill amount (filled: from the
// left, from the bottom, or clockwise from the top; inverted from the other side). A sprite with
// borders filled along an axis is a pill that grows: drawn sliced over the filled part, its
// borders scaled with the bar's thickness so that the caps stay round, at least one cap pair
// long while anything shows, never past its rectangle. The sprite
// is rasterised at the size it is shown (sliced ones at their own size and the UI's scale); a
// size that changes every frame reuses the nearest raster until it settles, and a tint that holds
// is baked into a copy of the raster rather than multiplied in every frame. An optional
// material changes the look (grey, a light band: see MaterialLook); a per-render callback
// receives it just before each draw, so that an effect can move its properties.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/gui/Widget.h"

namespace engine {
class Material;
}

namespace render {
class Atlas;
struct AtlasSprite;
}  // namespace render

namespace gui {

enum class SpriteType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillDirection { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Sprite : public Widget {
 public:
  // --- what it shows
  const std::string& atlas() const { return atlas_; }
  void SetAtlas(std::string atlas);
  const std::string& spriteName() const { return spriteName_; }
  void SetSpriteName(std::string name);
  // The atlas entry shown; null (logged once) when the atlas or the sprite is missing.
  const render::AtlasSprite* GetAtlasSprite() const;

  // --- how
  SpriteType type() const { return type_; }
  void SetType(SpriteType type) { type_ = type; }
  FillDirection fillDirection() const { return fillDirection_; }
  void SetFillDirection(FillDirection direction) { fillDirection_ = direction; }
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  bool invert() const { return invert_; }
  void SetInvert(bool invert) { invert_ = invert; }

  // --- material
  // The material drawn with: set in code, or loaded from the template's resource path on
  // first use (a missing one logged once); null for the plain look.
  const std::shared_ptr<engine::Material>& material() const;
  void SetMaterial(std::shared_ptr<engine::Material> material);
  // Called with the material each time the sprite is drawn with one; replaces the one before.
  void SetOnRender(std::function<void(engine::Material&)> onRender) { onRender_ = std::move(onRender); }

  // The sprite's own size.
  void MakePixelPerfect() override;

  // The part of the unit square (0..1, y up) a fill shows: a polygon to be fanned from its
  // first point; empty when nothing shows.
  static std::vector<engine::Vec2> FilledArea(FillDirection direction, float amount, bool invert);

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnDraw(const DrawContext& context) override;

 private:
  struct Quad {
    Rect target;  // local units
    Rect source;  // 0..1 of the texture, v down
  };
  struct Quads {
    Quad items[9];
    int count = 0;
  };
  // The pieces a simple, filled (along an axis) or sliced sprite is drawn in.
  Quads Pieces(const render::AtlasSprite& sprite) const;
  // A fill along an axis of a sprite with borders: drawn as a sliced sprite over the filled part.
  bool IsPillFill(const render::AtlasSprite& sprite) const;
  // The borders' scale: the bar's thickness over the sprite's.
  float PillScale(const render::AtlasSprite& sprite) const;
  Rect PillRect(const render::AtlasSprite& sprite) const;
  // Nine pieces over r, the borders `scale` times their size (less where r is too small).
  static void AddSlicedQuads(const render::AtlasSprite& sprite, Rect r, float scale, Quads& quads);
  void DrawRadial(const DrawContext& context, const render::TextureView& texture, engine::Color color);

  std::string atlas_;
  std::string spriteName_;
  SpriteType type_ = SpriteType::Simple;
  FillDirection fillDirection_ = FillDirection::Horizontal;
  float fillAmount_ = 1;
  bool invert_ = false;

  // Looked up once per atlas and sprite name.
  mutable std::shared_ptr<const render::Atlas> loadedAtlas_;
  mutable const render::AtlasSprite* loadedSprite_ = nullptr;
  mutable bool looked_ = false;
  RasterSizeMemory rasterSize_;
  TintMemory tint_;

  mutable std::shared_ptr<engine::Material> material_;
  std::string materialPath_;  // from a template
  mutable bool materialLooked_ = false;
  std::function<void(engine::Material&)> onRender_;
};

}  // namespace gui
