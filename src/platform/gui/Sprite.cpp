/*
 * Turns an atlas sprite into textured quads or a triangle fan on the canvas. A draw resolves the
 * atlas entry and the material, both looked up on first use and remembered with a flag, asks the
 * canvas for a raster of a fitting size, swaps in a tinted copy when the colour holds, and then
 * takes either the radial path or a list of up to nine quads. Changing the atlas or sprite name,
 * or visiting the fields, only clears the lookup flags, so the search itself waits for the next
 * use.
 */
#include "platform/gui/Sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Log.h"
#include "platform/engine/Material.h"
#include "platform/gui/MaterialLook.h"
#include "platform/gui/RadialFill.h"
#include "platform/gui/SpriteVariants.h"
#include "platform/render/Atlas.h"

namespace gui {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Where the ray from the centre at `angle` (radians clockwise from up) leaves the unit square.
engine::Vec2 EdgePoint(float angle) {
  // Scales the direction until its longer component is 0.5, the distance from the centre to a
  // side. At 90° the direction is (1, 0), t is 0.5 and the point is (1, 0.5); at 45° both
  // components are about 0.707 and the point is the corner (1, 1).
  float dx = std::sin(angle), dy = std::cos(angle);
  float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

// Lists the centre, the middle of the top side, the corners the sweep passes and the point where
// it ends. An amount of 0.25 sweeps 90° and gives (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5). The
// corner test is strict, so a sweep that ends on a corner gets that point once, from the last
// push.
std::vector<engine::Vec2> RadialArea(float amount, bool counterClockwise) {
  std::vector<engine::Vec2> polygon{{0.5f, 0.5f}, {0.5f, 1}};
  float sweep = amount * 2 * kPi;
  // The square's corners lie at 45°, 135°, 225° and 315° clockwise from up.
  for (float corner = kPi / 4; corner < sweep; corner += kPi / 2) polygon.push_back(EdgePoint(corner));
  polygon.push_back(EdgePoint(sweep));
  if (counterClockwise)
    for (engine::Vec2& p : polygon) p.x = 1 - p.x;
  return polygon;
}

}  // namespace

void Sprite::SetAtlas(std::string atlas) {
  // Keeping a finished lookup for an unchanged name also means that setting the same missing atlas
  // again logs no second error.
  if (atlas == atlas_) return;
  atlas_ = std::move(atlas);
  looked_ = false;
}

void Sprite::SetSpriteName(std::string name) {
  if (name == spriteName_) return;
  spriteName_ = std::move(name);
  looked_ = false;
}

void Sprite::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

const render::AtlasSprite* Sprite::GetAtlasSprite() const {
  if (looked_) return loadedSprite_;
  // Set before the search, so that a failure is remembered as null too and is not searched for and
  // logged at every draw.
  looked_ = true;
  loadedSprite_ = nullptr;
  if (atlas_.empty() || spriteName_.empty()) return nullptr;
  loadedAtlas_ = render::Atlas::Find(atlas_);
  if (!loadedAtlas_) {
    engine::Log::Error("atlas ", atlas_, " not found (sprite ", spriteName_, ")");
    return nullptr;
  }
  loadedSprite_ = loadedAtlas_->FindSprite(spriteName_);
  if (!loadedSprite_) engine::Log::Error("sprite ", spriteName_, " not found in atlas ", atlas_);
  return loadedSprite_;
}

void Sprite::MakePixelPerfect() {
  if (const render::AtlasSprite* sprite = GetAtlasSprite())
    SetDimensions(static_cast<int>(std::lround(sprite->size.x)), static_cast<int>(std::lround(sprite->size.y)));
}

std::vector<engine::Vec2> Sprite::FilledArea(FillDirection direction, float amount, bool invert) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return {};
  // An inverted fill grows from the far end: 0.3 covers 0.7 to 1 instead of 0 to 0.3.
  float from = invert ? 1 - amount : 0, to = invert ? 1 : amount;
  switch (direction) {
    // Pieces reads points 0 and 2 as the lower left and upper right corners, so both rectangles
    // must keep this order.
    case FillDirection::Horizontal: return {{from, 0}, {to, 0}, {to, 1}, {from, 1}};
    case FillDirection::Vertical: return {{0, from}, {1, from}, {1, to}, {0, to}};
    case FillDirection::Radial360:
      if (amount >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      return RadialArea(amount, invert);
  }
  return {};
}

const std::shared_ptr<engine::Material>& Sprite::material() const {
  // Without a current engine the flag stays clear, so a later call can still load the material.
  if (!material_ && !materialLooked_ && !materialPath_.empty() && engine::Engine::TryCurrent()) {
    materialLooked_ = true;
    material_ = engine::Material::Load(materialPath_);
    if (!material_) engine::Log::Error("material ", materialPath_, " not found (sprite ", spriteName_, ")");
  }
  return material_;
}

void Sprite::SetMaterial(std::shared_ptr<engine::Material> material) {
  material_ = std::move(material);
  // With the path gone, a null material set from code stays null instead of being replaced by the
  // template's.
  materialPath_.clear();
  materialLooked_ = true;
}

void Sprite::OnDraw(const DrawContext& context) {
  const render::AtlasSprite* sprite = GetAtlasSprite();
  if (!sprite) return;
  // Needed before the geometry: at 0 a pill would still be drawn one cap pair long, and FilledArea
  // would give Pieces no corners to read.
  if (type_ == SpriteType::Filled && fillAmount_ <= 0) return;
  engine::Material* material = this->material().get();
  // Runs before the look is read, so what the callback changes shows in this same draw.
  if (material && onRender_) onRender_(*material);
  MaterialLook look = MaterialLook::Of(material);
  const render::AtlasSprite& shown = look.grey ? SpriteVariants::Grey(*sprite) : *sprite;

  // Sliced sprites are rasterised at their own size (and the UI's scale), the rest as shown.
  bool sliced = (type_ == SpriteType::Sliced && !sprite->border.IsEmpty()) || IsPillFill(*sprite);
  Rect r = localRect();
  float scale = IsPillFill(*sprite) ? PillScale(*sprite) : 1;
  // A sliced sprite 40 units wide at a UI scale of 1.5 is rasterised 60 pixels wide however wide
  // the widget is; its quads then stretch only the middle.
  float w = sliced ? sprite->size.x * scale : r.Width(), h = sliced ? sprite->size.y * scale : r.Height();
  int width = std::max(1, static_cast<int>(std::lround(w * context.toPixels.ScaleX())));
  int height = std::max(1, static_cast<int>(std::lround(h * context.toPixels.ScaleY())));
  render::RasterMatch match = rasterSize_.Next(width, height);
  render::TextureView texture = context.canvas.SpriteTexture(shown, width, height, match);
  if (!texture) return;
  // A tint that holds is drawn from a copy with it baked in: multiplying per pixel is slow.
  engine::Color color = context.color;
  // Steady comes first in the test, so it is asked at every draw that gets here, invisible ones
  // included. White replaces the colour once the tint is in the texture, or it would be applied
  // twice; without a tinted copy the plain colour stays.
  if (tint_.Steady(color) && color.a > 0)
    if (render::TextureView tinted = context.canvas.TintedTexture(texture, color))
      texture = tinted, color = engine::Color{1, 1, 1, 1};
  if (type_ == SpriteType::Filled && fillDirection_ == FillDirection::Radial360 && fillAmount_ < 1) {
    DrawRadial(context, texture, color);
    return;
  }

  Quads pieces = Pieces(*sprite);
  for (int i = 0; i < pieces.count; ++i)
    DrawTextureQuad(context, texture, pieces.items[i].source, pieces.items[i].target, color);
  if (!look.band) return;
  // Same size, match and quads as the sprite itself, so the band falls exactly on its painted
  // parts.
  render::TextureView light = context.canvas.SpriteTexture(SpriteVariants::Silhouette(*sprite), width, height, match);
  for (int i = 0; i < pieces.count; ++i)
    DrawTextureBand(context, light, pieces.items[i].source, pieces.items[i].target, r, *look.band);
}

Sprite::Quads Sprite::Pieces(const render::AtlasSprite& sprite) const {
  Quads quads;
  Rect r = localRect();
  if (type_ == SpriteType::Sliced && !sprite.border.IsEmpty()) {
    AddSlicedQuads(sprite, r, 1, quads);
    return quads;
  }
  if (IsPillFill(sprite)) {
    AddSlicedQuads(sprite, PillRect(sprite), PillScale(sprite), quads);
    return quads;
  }
  Rect source{0, 0, 1, 1}, target = r;
  if (type_ == SpriteType::Filled) {
    std::vector<engine::Vec2> area = FilledArea(fillDirection_, fillAmount_, invert_);
    float u0 = area[0].x, v0 = area[0].y, u1 = area[2].x, v1 = area[2].y;  // a rectangle for these directions
    target = {r.xMin + u0 * r.Width(), r.yMin + v0 * r.Height(), r.xMin + u1 * r.Width(), r.yMin + v1 * r.Height()};
    // A vertical fill of 0.25 has v0 = 0 and v1 = 0.25, so it takes texture rows 0.75 to 1, the
    // bottom quarter.
    source = {u0, 1 - v1, u1, 1 - v0};  // textures run top-down
  }
  quads.items[quads.count++] = {target, source};
  return quads;
}

void Sprite::AddSlicedQuads(const render::AtlasSprite& sprite, Rect r, float scale, Quads& quads) {
  render::SpriteBorder b = sprite.border;
  // Only the target borders are scaled; the texture coordinates below use the unscaled ones.
  b.left *= scale, b.right *= scale, b.bottom *= scale, b.top *= scale;
  // Borders wider than the widget shrink together, keeping their proportion.
  float fitX = b.left + b.right > r.Width() ? r.Width() / (b.left + b.right) : 1;
  // Borders of 30 and 10 in a height of 20 give 0.5, so they become 15 and 5 and the middle row
  // has no height left.
  float fitY = b.bottom + b.top > r.Height() ? r.Height() / (b.bottom + b.top) : 1;
  float xs[4] = {r.xMin, r.xMin + b.left * fitX, r.xMax - b.right * fitX, r.xMax};
  float ys[4] = {r.yMin, r.yMin + b.bottom * fitY, r.yMax - b.top * fitY, r.yMax};
  const render::SpriteBorder& t = sprite.border;  // the texture's own borders
  float us[4] = {0, t.left / sprite.size.x, 1 - t.right / sprite.size.x, 1};
  float vs[4] = {1, 1 - t.bottom / sprite.size.y, t.top / sprite.size.y, 0};  // texture rows for ys
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      Rect target{xs[column], ys[row], xs[column + 1], ys[row + 1]};
      // Skips empty pieces, such as the middle of a pill that is only its two caps long.
      if (target.Width() <= 0 || target.Height() <= 0) continue;
      quads.items[quads.count++] = {target, {us[column], vs[row + 1], us[column + 1], vs[row]}};
    }
}

bool Sprite::IsPillFill(const render::AtlasSprite& sprite) const {
  return type_ == SpriteType::Filled && fillDirection_ != FillDirection::Radial360 && !sprite.border.IsEmpty();
}

// The filled part, from the start edge (the end edge when inverted), no shorter than the two
// caps so that a little fill is a round dot rather than a sliver, and no longer than the sprite.
float Sprite::PillScale(const render::AtlasSprite& sprite) const {
  Rect r = localRect();
  // The sprite's size across the fill direction: a horizontal bar 30 high with a sprite 60 high
  // gives a scale of 0.5.
  float thickness = fillDirection_ == FillDirection::Horizontal ? sprite.size.y : sprite.size.x;
  return thickness > 0 ? (fillDirection_ == FillDirection::Horizontal ? r.Height() : r.Width()) / thickness : 1;
}

Rect Sprite::PillRect(const render::AtlasSprite& sprite) const {
  Rect r = localRect();
  const render::SpriteBorder& b = sprite.border;
  const float scale = PillScale(sprite);
  float amount = std::clamp(fillAmount_, 0.0f, 1.0f);
  if (fillDirection_ == FillDirection::Horizontal) {
    // In a bar 200 wide with scaled caps of 20 together, an amount of 0.05 asks for 10 and gets
    // 20, while 0.5 gets 100. In a bar only 15 wide the minimum drops to 15, so the fill stays
    // inside.
    float length = std::max(amount * r.Width(), std::min(r.Width(), (b.left + b.right) * scale));
    return invert_ ? Rect{r.xMax - length, r.yMin, r.xMax, r.yMax} : Rect{r.xMin, r.yMin, r.xMin + length, r.yMax};
  }
  float length = std::max(amount * r.Height(), std::min(r.Height(), (b.bottom + b.top) * scale));
  return invert_ ? Rect{r.xMin, r.yMax - length, r.xMax, r.yMax} : Rect{r.xMin, r.yMin, r.xMax, r.yMin + length};
}

void Sprite::DrawRadial(const DrawContext& context, const render::TextureView& texture, engine::Color c) {
  Rect r = localRect();
  // The fan below is drawn only when the quarters report that they did not handle the fill.
  if (DrawRadialInQuarters(context, texture, r, fillAmount_, invert_, c)) return;
  std::vector<engine::Vec2> area = FilledArea(FillDirection::Radial360, fillAmount_, invert_);
  std::vector<render::Vertex> vertices;
  vertices.reserve(area.size());
  for (engine::Vec2 p : area) {
    engine::Vec2 pixel = context.toPixels.Apply({r.xMin + p.x * r.Width(), r.yMin + p.y * r.Height()});
    vertices.push_back({pixel.x, pixel.y, engine::Color::Byte(c.r), engine::Color::Byte(c.g), engine::Color::Byte(c.b),
                        engine::Color::Byte(c.a), p.x, 1 - p.y});
  }
  std::vector<int> indices;
  // Each triangle shares vertex 0, the centre. The four points of a quarter fill give (0, 1, 2)
  // and (0, 2, 3).
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  context.canvas.DrawTriangles(texture, vertices, indices);
}

void Sprite::VisitFields(engine::FieldVisitor& v) {
  Widget::VisitFields(v);
  v.Field("atlas", atlas_);
  v.Field("spriteName", spriteName_);
  v.Field("type", type_);
  v.Field("fillDirection", fillDirection_);
  v.Field("fillAmount", fillAmount_);
  v.Field("invert", invert_);
  v.Field("material", materialPath_);
  // The visitor may have written new names or a new path, so earlier lookups no longer count.
  looked_ = false;
  materialLooked_ = false;
}

}  // namespace gui
