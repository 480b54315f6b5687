/*
 * Prints text in two stages: a layout in UI units, built on demand by layout() and kept in
 * layout_, and run textures requested at the pixel size on screen. Setters that affect the layout
 * drop it through Invalidate, which also resizes an active label whose overflow method calls for
 * it. OnDraw places the runs line by line, drawing the effect first and the text over it.
 */
#include "platform/gui/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Material.h"
#include "platform/gui/MaterialLook.h"
#include "platform/gui/SpriteVariants.h"

namespace gui {

namespace {

engine::Color Times(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Draws a text texture with its top left at a local point; at its own pixel size when the
// transform allows it (the fast, crisp path).
void DrawRun(const DrawContext& context, const render::TextureView& texture, engine::Vec2 topLeft,
             engine::Vec2 pixelOffset, engine::Color color) {
  if (!texture || color.a <= 0) return;
  const Affine2D& m = context.toPixels;
  // Pixel y grows downwards while UI y grows upwards, so an upright, unmirrored label has a
  // positive a and a negative d. Only then can the texture be copied one to one, and the position
  // is rounded to whole pixels to keep it sharp.
  if (m.IsAxisAligned() && m.a > 0 && m.d < 0) {
    engine::Vec2 p = m.Apply(topLeft);
    render::RectF target{std::round(p.x + pixelOffset.x), std::round(p.y + pixelOffset.y),
                         static_cast<float>(texture.width), static_cast<float>(texture.height)};
    context.canvas.DrawTexture(texture, {0, 0, target.width, target.height}, target, color);
    return;
  }
  // For rotated or mirrored text the texture's pixel size is divided by the scale to get local
  // units, which the transform then scales back. The y offset changes sign because local y points
  // up.
  float w = static_cast<float>(texture.width) / m.ScaleX(), h = static_cast<float>(texture.height) / m.ScaleY();
  float ox = pixelOffset.x / m.ScaleX(), oy = -pixelOffset.y / m.ScaleY();
  Rect target{topLeft.x + ox, topLeft.y + oy - h, topLeft.x + ox + w, topLeft.y + oy};
  DrawTextureQuad(context, texture, {0, 0, 1, 1}, target, color);
}

}  // namespace

Label::Label() { SetDimensions(200, 50); }

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Invalidate();
}

void Label::SetFont(std::string font) {
  if (font == font_) return;
  font_ = std::move(font);
  Invalidate();
}

void Label::SetFontSize(int size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  Invalidate();
}

void Label::SetSupportEncoding(bool markup) {
  if (markup == supportEncoding_) return;
  supportEncoding_ = markup;
  Invalidate();
}

void Label::SetAlignment(LabelAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Invalidate();
}

void Label::SetOverflowMethod(LabelOverflow overflow) {
  if (overflow == overflow_) return;
  overflow_ = overflow;
  Invalidate();
}

void Label::SetMaxLineCount(int lines) {
  if (lines == maxLineCount_) return;
  maxLineCount_ = lines;
  Invalidate();
}

void Label::SetSpacingY(int spacing) {
  if (spacing == spacingY_) return;
  spacingY_ = spacing;
  Invalidate();
}

void Label::Invalidate() {
  // Set while ApplyResize changes the dimensions. OnGeometryChanged leads back here, and without
  // this check the resize would drop the layout it has just measured and start another resize.
  if (resizing_) return;
  layout_.reset();
  // An inactive label is not resized here; OnEnable calls Invalidate again, so it takes its size
  // when it is enabled.
  if (isActiveAndEnabled()) ApplyResize();
}

void Label::OnEnable() { Invalidate(); }

void Label::ApplyResize() {
  if (overflow_ != LabelOverflow::ResizeFreely && overflow_ != LabelOverflow::ResizeHeight) return;
  // Sizes are whole units, so the printed size is rounded up to keep the text from being cut:
  // 120.2 becomes 121.
  engine::Vec2 printed = layout().PrintedSize();
  resizing_ = true;
  if (overflow_ == LabelOverflow::ResizeFreely)
    SetDimensions(static_cast<int>(std::ceil(printed.x)), static_cast<int>(std::ceil(printed.y)));
  else
    SetHeight(static_cast<int>(std::ceil(printed.y)));
  resizing_ = false;
}

render::TextRequest Label::BaseRequest() const {
  render::TextRequest request;
  request.text = text_;
  request.font = font_;
  request.fontSize = fontSize_;
  request.markup = supportEncoding_;
  return request;
}

render::TextAlignment Label::EffectiveAlignment() const {
  switch (alignment_) {
    case LabelAlignment::Left: return render::TextAlignment::Left;
    case LabelAlignment::Center: return render::TextAlignment::Center;
    case LabelAlignment::Right: return render::TextAlignment::Right;
    case LabelAlignment::Automatic: break;
  }
  // Both bounds are exclusive, so a pivot x of exactly 0.25 or 0.75 still centres the text.
  float x = pivot().x;
  return x < 0.25f   ? render::TextAlignment::Left
         : x > 0.75f ? render::TextAlignment::Right
                     : render::TextAlignment::Center;
}

const render::TextLayout& Label::layout() const {
  // The kept layout is returned by reference and stays valid only until the next Invalidate or
  // VisitFields.
  if (layout_) return *layout_;
  render::TextRequest request = BaseRequest();
  request.maxLines = maxLineCount_;
  request.spacingY = spacingY_;
  request.alignment = EffectiveAlignment();
  auto w = static_cast<float>(width()), h = static_cast<float>(height());
  switch (overflow_) {
    case LabelOverflow::ShrinkContent:
      request.fit = render::TextFit::Shrink, request.maxWidth = w, request.maxHeight = h;
      break;
    case LabelOverflow::ClampContent:
      request.fit = render::TextFit::Clamp, request.maxWidth = w, request.maxHeight = h;
      break;
    case LabelOverflow::ResizeFreely: request.fit = render::TextFit::Free; break;
    // Only the width is limited, so lines wrap and the height is free to grow; ApplyResize then
    // takes that height.
    case LabelOverflow::ResizeHeight: request.fit = render::TextFit::Free, request.maxWidth = w; break;
  }
  layout_ = render::TextLayout::Build(request);
  return *layout_;
}

void Label::MakePixelPerfect() {
  // Built from the base request rather than layout(), so the current width, line limit and spacing
  // have no influence on the measured size.
  engine::Vec2 printed = render::TextLayout::Build(BaseRequest()).PrintedSize();
  SetDimensions(static_cast<int>(std::ceil(printed.x)), static_cast<int>(std::ceil(printed.y)));
}

void Label::OnDraw(const DrawContext& context) {
  const render::TextLayout& text = layout();
  if (text.Lines().empty()) return;
  const Affine2D& m = context.toPixels;
  // The layout's own font size is used, not fontSize_, since shrinking to fit may have made it
  // smaller.
  int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.FontSize()) * m.ScaleY()));
  if (pixelSize < 1) return;

  Rect r = localRect();
  // The pivot shares out the spare height. With a height of 50, text 30 high and pivot y 0.5, the
  // top line starts 10 below the upper edge; at pivot y 1 it starts at the edge, and at 0 the text
  // rests on the lower edge.
  float top = r.yMax - (r.Height() - text.PrintedSize().y) * (1 - pivot().y);
  auto each = [&](auto draw) {
    for (size_t i = 0; i < text.Lines().size(); ++i)
      for (const render::TextRun& run : text.Lines()[i].runs)
        draw(run, engine::Vec2{r.xMin + run.x, top - static_cast<float>(i) * text.LinePitch()});
  };

  // Text is rendered white and tinted, so its grey look is the grey of the tints.
  bool grey = MaterialLook::Of(material_.get()).grey;
  auto look = [grey](engine::Color c) { return grey ? SpriteVariants::GreyOf(c) : c; };
  engine::Color effect = look(effectColor_);
  // The effect fades with the widget's alpha but does not take its colour tint.
  effect.a *= context.color.a;
  if (effect_ == LabelEffect::Shadow) {
    // The offset is in pixels, so a positive y distance moves the shadow down.
    engine::Vec2 offset{effectDistance_.x * m.ScaleX(), effectDistance_.y * m.ScaleY()};
    each([&](const render::TextRun& run, engine::Vec2 at) {
      DrawRun(context, context.canvas.TextTexture(run.text, font_, pixelSize), at, offset, effect);
    });
  } else if (effect_ == LabelEffect::Outline) {
    // Only the x distance sets the outline's width, at least one pixel so that it never vanishes
    // at small scales. The outlined texture is shifted left and up by that width: 2 pixels give an
    // offset of (-2, -2).
    int outline = std::max(1, static_cast<int>(std::lround(effectDistance_.x * m.ScaleX())));
    auto back = static_cast<float>(-outline);
    each([&](const render::TextRun& run, engine::Vec2 at) {
      DrawRun(context, context.canvas.TextTexture(run.text, font_, pixelSize, outline), at, {back, back}, effect);
    });
  }
  // Drawn last so that the text covers its shadow or outline.
  each([&](const render::TextRun& run, engine::Vec2 at) {
    DrawRun(context, context.canvas.TextTexture(run.text, font_, pixelSize), at, {},
            look(Times(run.color, context.color)));
  });
}

void Label::VisitFields(engine::FieldVisitor& v) {
  Widget::VisitFields(v);
  v.Field("text", text_);
  v.Field("font", font_);
  v.Field("fontSize", fontSize_);
  v.Field("supportEncoding", supportEncoding_);
  v.Field("alignment", alignment_);
  v.Field("overflowMethod", overflow_);
  v.Field("maxLineCount", maxLineCount_);
  v.Field("spacingY", spacingY_);
  v.Field("effectStyle", effect_);
  v.Field("effectColor", effectColor_);
  v.Field("effectDistance", effectDistance_);
  // A visitor may write the fields directly, bypassing the setters, so the kept layout can no
  // longer be relied on and is rebuilt at the next use.
  layout_.reset();
}

}  // namespace gui
