// Markup: the colour markup of label texts. "[RRGGBB]" (or "[RRGGBBAA]") starts a colour,
// "[-]" returns to the one before; colours nest. A tag colour is multiplied by the label's own
// colour, as a tint. Any other bracket is plain text ("[b]", "[12]", an unclosed "[").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace render::Markup {

// A stretch of the plain text in one colour: bytes [begin, end).
struct Span {
  size_t begin = 0;
  size_t end = 0;
  engine::Color color;
  friend bool operator==(const Span&, const Span&) = default;
};

// The text without its tags, and its colours: spans in order, covering the whole text, with
// neighbours of the same colour merged.
struct Parsed {
  std::string text;
  std::vector<Span> spans;
};

Parsed Parse(std::string_view text, engine::Color base);
// The text without its colour tags.
std::string Strip(std::string_view text);

}  // namespace render::Markup
