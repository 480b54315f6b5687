// Recolouring SVG text: each way SVG writes a colour is read, every paint property is found
// wherever it is written, and nothing else in the text changes.
#include <gtest/gtest.h>

#include <string>

#include "platform/gui/SvgRecolor.h"

namespace {

using gui::SvgRecolor::ParseColor;
using gui::SvgRecolor::Recolor;

TEST(SvgRecolorTest, ColoursAreReadInEveryFormSvgWritesThem) {
  struct Case {
    const char* text;
    engine::Color color;
    // Characters the colour itself takes from the start of the text: the semicolon after #FF8000
    // is left out, so that case gives 7.
    size_t length;
  };
  // A three-digit form doubles each digit, so #1a2 reads as 11 AA 22. In rgb(), 51 becomes 51 /
  // 255 = 0.2, while percentages are divided by 100. The whole of yellowgreen must match, not just
  // its beginning, yellow.
  const Case cases[] = {
      {"#1a2", {0x11 / 255.0f, 0xAA / 255.0f, 0x22 / 255.0f, 1}, 4},
      {"#FF8000;", {1, 0x80 / 255.0f, 0, 1}, 7},
      {"rgb(255, 0, 51)svg", {1, 0, 0.2f, 1}, 15},
      {"rgb(100%,50% , 0%)svg", {1, 0.5f, 0, 1}, 18},
      {"White", {1, 1, 1, 1}, 5},
      {"aliceblue", {0xF0 / 255.0f, 0xF8 / 255.0f, 1, 1}, 9},
      {"yellowgreen", {0x9A / 255.0f, 0xCD / 255.0f, 0x32 / 255.0f, 1}, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = ParseColor(c.text);
    // Stops the test here on a failed parse, since the lines below dereference the result.
    ASSERT_TRUE(parsed);
    EXPECT_NEAR(parsed->color.r, c.color.r, 1e-6);
    EXPECT_NEAR(parsed->color.g, c.color.g, 1e-6);
    EXPECT_NEAR(parsed->color.b, c.color.b, 1e-6);
    EXPECT_EQ(parsed->length, c.length);
  }
  // Keywords and references that hold no fixed colour are refused, as are hex forms of neither
  // three nor six digits and an rgb() short of a channel.
  for (const char* text : {"none", "url(#glow)svg", "currentColor", "#12", "#12345", "rgb(1,2)svg", "notacolour"})
    EXPECT_FALSE(ParseColor(text)) << text;
}

TEST(SvgRecolorTest, EveryPaintIsRecolouredAndTheRestOfTheTextIsKept) {
  // One blue for every input makes a missed paint stand out in the result.
  auto toBlue = [](engine::Color c) { return engine::Color{0, 0, 1, c.a}; };
  const std::string svg =
      R"svg(<svg width="8" height="8" fill="red"><style>.a{fill:#00ff00}</style>)svg"
      R"svg(<rect class="a" fill-opacity="0.5" stroke = 'yellow' stroke-width="2"/>)svg"
      R"svg(<linearGradient id="g"><stop offset="0" stop-color="#fff"/><stop style="stop-color: teal ;stop-opacity:1"/></linearGradient>)svg"
      R"svg(<circle fill="url(#g)" color="black"/><path fill="none" d="M0 0 L8 8"/></svg>)svg";
  // Quote style and the spaces around the equals sign and teal survive, as do fill-opacity and
  // stroke-width, whose names merely begin like paint properties.
  const std::string expected =
      R"svg(<svg width="8" height="8" fill="#0000FF"><style>.a{fill:#0000FF}</style>)svg"
      R"svg(<rect class="a" fill-opacity="0.5" stroke = '#0000FF' stroke-width="2"/>)svg"
      R"svg(<linearGradient id="g"><stop offset="0" stop-color="#0000FF"/><stop style="stop-color: #0000FF ;stop-opacity:1"/></linearGradient>)svg"
      R"svg(<circle fill="url(#g)" color="#0000FF"/><path fill="none" d="M0 0 L8 8"/></svg>)svg";
  EXPECT_EQ(Recolor(svg, toBlue), expected);
}

TEST(SvgRecolorTest, PaintLeftToTheDefaultBlackIsMadeExplicitSoThatItIsRecolouredToo) {
  auto toWhite = [](engine::Color c) { return engine::Color{1, 1, 1, c.a}; };
  // The root has no fill, so one is inserted as its first attribute and the rect inherits it.
  EXPECT_EQ(Recolor(R"svg(<svg width="4" height="4"><rect width="4" height="4"/></svg>)svg", toWhite),
            R"svg(<svg fill="#FFFFFF" width="4" height="4"><rect width="4" height="4"/></svg>)svg");
  // A fill in the root's style already counts, so no attribute is added.
  EXPECT_EQ(Recolor(R"svg(<?xml version="1.0"?><svg style="fill:#000"/>)svg", toWhite),
            R"svg(<?xml version="1.0"?><svg style="fill:#FFFFFF"/>)svg");
}

}  // namespace
