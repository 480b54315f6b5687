// DrawContext: what a widget is handed to draw itself: the canvas, the transform from its local
// units to the output's pixels, its final colour (the panel's and parents' alpha included) and
// the clip rectangle in force.
#pragma once

#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/gui/Geometry.h"
#include "platform/render/Canvas.h"
#include "platform/render/Rect.h"

namespace gui {

struct DrawContext {
  render::Canvas& canvas;
  Affine2D toPixels;
  engine::Color color;
  render::RectF clip;
};

// The pixel size a widget was last drawn at. A size that differs from the last frame's is
// animating and may reuse the nearest raster; a first or a settled size gets its own raster.
class RasterSizeMemory {
 public:
  render::RasterMatch Next(int width, int height) {
    bool moving = width_ > 0 && (width != width_ || height != height_);
    width_ = width, height_ = height;
    return moving ? render::RasterMatch::Nearest : render::RasterMatch::Exact;
  }

 private:
  int width_ = 0;
  int height_ = 0;
};

// How long a widget's colour has held, counted in draws. A tint that changes (a colour tween, a
// fade) is multiplied in as it is drawn; one that has held for a few draws is steady, and worth a
// texture with the tint baked in (Canvas::TintedTexture), which draws several times faster.
class TintMemory {
 public:
  static constexpr int kSteadyDraws = 4;
  // Counts this draw's colour (as the 8-bit channels drawn); true once it has been the same
  // colour kSteadyDraws draws in a row.
  bool Steady(engine::Color color);

 private:
  uint32_t color_ = 0;
  int draws_ = 0;
};

// Draws the part `source` (0..1 of the texture, v down) of a texture over the local rectangle
// `target`: a plain copy when the transform keeps it axis-aligned, a turned copy when it turns
// it, two triangles when it shears it.
void DrawTextureQuad(const DrawContext& context, const render::TextureView& texture, const Rect& source,
                     const Rect& target, engine::Color color);

// A slanted band of light across a rectangle, as a light sweep draws it. Positions run across
// the rectangle's width (0 at its left edge, 1 at its right); the band leans by `slant`
// widths over its height and fades from its centre line to nothing at `halfWidth` either side.
struct LightBand {
  float center = 0;
  float halfWidth = 0.15f;
  float slant = 0.35f;
  engine::Color color{1, 1, 1, 0.6f};
};

// Draws the part of a quad (as DrawTextureQuad takes it) that the band covers, in the band's
// colour faded as the band fades, the texture's alpha giving the shape. `across` is the
// rectangle the band's positions are measured on (the whole widget's, for a quad that is one
// slice of it).
void DrawTextureBand(const DrawContext& context, const render::TextureView& texture, const Rect& source,
                     const Rect& target, const Rect& across, const LightBand& band);

}  // namespace gui
