// Label: a widget that prints text: a font and size (UI units), the colour markup
// "[RRGGBB]…[-]", horizontal alignment (by default from the pivot), and what happens when the
// text does not fit its rectangle: shrink the font, drop the lines that do not fit, or resize
// the widget to the text (freely, or only in height, wrapping at its width). An outline or a
// shadow in the effect colour goes under the text. The layout is kept until something changes;
// the text is rendered at the pixel size shown and cached. A grey material (see MaterialLook)
// prints it in the greys of its colours.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/gui/Widget.h"
#include "platform/render/TextLayout.h"

namespace engine {
class Material;
}

namespace gui {

enum class LabelAlignment { Automatic = 0, Left = 1, Center = 2, Right = 3 };
enum class LabelOverflow { ShrinkContent = 0, ClampContent = 1, ResizeFreely = 2, ResizeHeight = 3 };
enum class LabelEffect { None = 0, Shadow = 1, Outline = 2 };

class Label : public Widget {
 public:
  Label();

  // --- text
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const std::string& font() const { return font_; }
  void SetFont(std::string font);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  bool supportEncoding() const { return supportEncoding_; }
  void SetSupportEncoding(bool markup);

  // --- layout
  LabelAlignment alignment() const { return alignment_; }
  void SetAlignment(LabelAlignment alignment);
  LabelOverflow overflowMethod() const { return overflow_; }
  void SetOverflowMethod(LabelOverflow overflow);
  int maxLineCount() const { return maxLineCount_; }
  void SetMaxLineCount(int lines);
  int spacingY() const { return spacingY_; }
  void SetSpacingY(int spacing);

  // --- effect
  LabelEffect effectStyle() const { return effect_; }
  void SetEffectStyle(LabelEffect effect) { effect_ = effect; }
  engine::Color effectColor() const { return effectColor_; }
  void SetEffectColor(engine::Color color) { effectColor_ = color; }
  engine::Vec2 effectDistance() const { return effectDistance_; }
  void SetEffectDistance(engine::Vec2 distance) { effectDistance_ = distance; }

  // --- material; null for the plain look
  const std::shared_ptr<engine::Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<engine::Material> material) { material_ = std::move(material); }

  // --- what is printed
  const render::TextLayout& layout() const;
  engine::Vec2 printedSize() const { return layout().PrintedSize(); }
  // The text as printed: without markup, lines joined by '\n', dropped lines left out.
  std::string printedText() const { return layout().PlainText(); }
  // The size of the text printed on one line.
  void MakePixelPerfect() override;

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnEnable() override;
  void OnDraw(const DrawContext& context) override;
  void OnGeometryChanged() override { Invalidate(); }

 private:
  void Invalidate();
  // Resizing labels take the size of their text at once, so their size can be read.
  void ApplyResize();
  // The text, font and size, white, without limits.
  render::TextRequest BaseRequest() const;
  render::TextAlignment EffectiveAlignment() const;

  std::string text_;
  std::string font_;
  int fontSize_ = 40;
  bool supportEncoding_ = true;
  LabelAlignment alignment_ = LabelAlignment::Automatic;
  LabelOverflow overflow_ = LabelOverflow::ShrinkContent;
  int maxLineCount_ = 0;
  int spacingY_ = 0;
  LabelEffect effect_ = LabelEffect::None;
  engine::Color effectColor_{0, 0, 0, 1};
  engine::Vec2 effectDistance_{1, 1};

  std::shared_ptr<engine::Material> material_;
  mutable std::optional<render::TextLayout> layout_;
  bool resizing_ = false;
};

}  // namespace gui
