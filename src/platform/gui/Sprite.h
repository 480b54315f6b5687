// Sprite: a widget that shows one sprite of an atlas: stretched over its rectangle (simple),
// with its borders kept at their size (sliced), or partly, by a fill amount (filled: from the
// left, from the bottom, or clockwise from the top; inverted from the other side). The sprite
// is rasterised at the size it is shown (sliced ones at their own size and the UI's scale); a
// size that changes every frame reuses the nearest raster until it settles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/gui/Widget.h"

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

  // The sprite's own size.
  void MakePixelPerfect() override;

  // The part of the unit square (0..1, y up) a fill shows: a polygon to be fanned from its
  // first point; empty when nothing shows.
  static std::vector<engine::Vec2> FilledArea(FillDirection direction, float amount, bool invert);

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnDraw(const DrawContext& context) override;

 private:
  void DrawSliced(const DrawContext& context, const render::AtlasSprite& sprite);
  void DrawRadial(const DrawContext& context, const render::AtlasSprite& sprite, int width, int height);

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
};

}  // namespace gui
