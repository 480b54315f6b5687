// SvgDocument: the text of one SVG image and what the atlas needs of it: its natural size (the
// root's width and height, else its view box) and a copy of the text that draws the whole
// image stretched to a given pixel size, so the rasteriser makes exactly the pixels shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace render {

class SvgDocument {
 public:
  // Empty when the text has no <svg> element or no size can be found in it.
  static std::optional<SvgDocument> Parse(std::string text);

  const std::string& Text() const { return text_; }
  // Width and height in SVG user units (pixels at 1:1).
  engine::Vec2 Size() const { return size_; }
  // The same image drawn to exactly width × height pixels (aspect not kept).
  std::string Resized(int width, int height) const;

 private:
  SvgDocument(std::string text, size_t tagBegin, size_t tagEnd, engine::Vec2 size, std::string viewBox);

  std::string text_;
  size_t tagBegin_ = 0;  // the root start tag, "<svg" up to its '>'
  size_t tagEnd_ = 0;
  engine::Vec2 size_;
  std::string viewBox_;  // as written, or made from the size when the image has none
};

}  // namespace render
