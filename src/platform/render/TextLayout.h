// TextLayout: a label's text broken into lines and coloured runs, in UI units (the font is
// measured at its size in units, so the layout does not depend on the window's scale). Width
// limits wrap where the Unicode line-breaking rules allow (libunibreak), held to the Japanese
// strictness in kana text, and keep a lone short word off a last line where there is room; a
// height or line limit either shrinks the font until the text fits or drops the lines that do
// not. Lines go down from the top.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace render {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

enum class TextFit {
  Free = 0,    // wrap at the width, ignore the height
  Shrink = 1,  // smaller font sizes until the text fits the limits
  Clamp = 2,   // keep the size, drop the lines beyond the limits
};

struct TextRequest {
  std::string_view text;
  std::string_view font;  // as FontLibrary names fonts; "" is the default
  int fontSize = 40;
  engine::Color color;
  bool markup = true;
  float maxWidth = 0;   // 0: no wrapping
  float maxHeight = 0;  // 0: no limit
  int maxLines = 0;     // 0: no limit
  int spacingY = 0;     // extra space between lines
  TextAlignment alignment = TextAlignment::Left;
  TextFit fit = TextFit::Free;
};

struct TextRun {
  std::string text;
  engine::Color color;
  float x = 0;  // from the left of the text block
};

struct TextLine {
  std::vector<TextRun> runs;
  float width = 0;
};

class TextLayout {
 public:
  static TextLayout Build(const TextRequest& request);

  const std::vector<TextLine>& Lines() const { return lines_; }
  // The size used after shrinking.
  int FontSize() const { return fontSize_; }
  // From one line's top to the next one's, spacing included.
  float LinePitch() const { return linePitch_; }
  // The width of the widest line and the height of all lines.
  engine::Vec2 PrintedSize() const { return printedSize_; }
  // False when lines had to be dropped (or even the smallest size does not fit).
  bool Fits() const { return fits_; }
  // The plain text of every line, joined with '\n' (what a player reads).
  std::string PlainText() const;

 private:
  std::vector<TextLine> lines_;
  int fontSize_ = 0;
  float linePitch_ = 0;
  engine::Vec2 printedSize_;
  bool fits_ = true;
};

}  // namespace render
