// SvgRecolor: copies of an SVG text whose paint colours went through a function: every
// colour of fill, stroke, stop-color, flood-color and color, whether an attribute, inside a
// style attribute or in a style sheet; opacities, "none" and references to gradients are left
// as they are (the gradients' own stops are recoloured). Paint the rasteriser would default to
// black is made explicit first, so that it goes through the function too. Rasterisation
// mixes colours linearly, so a linear function (luminance) gives exactly the raster of the
// recoloured original. Done once per sprite, not per frame.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace gui::SvgRecolor {

using ColorMap = std::function<engine::Color(engine::Color)>;

std::string Recolor(std::string_view svg, const ColorMap& map);

// A colour as SVG writes it ("#1a2", "#11aa22", "rgb(17, 170, 34)", "rgb(10%, 50%, 0%)",
// "teal"); alpha 1. Empty when the text does not start with one.
struct ParsedColor {
  engine::Color color;
  size_t length = 0;  // characters read
};
std::optional<ParsedColor> ParseColor(std::string_view text);

}  // namespace gui::SvgRecolor
